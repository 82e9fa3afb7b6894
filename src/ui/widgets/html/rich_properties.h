#pragma once

#include "core/kq.h"
#include "engine/base/value.h"

namespace kq::Html2VexaRich {

/// What one element means in rich text: a map such as {"size": "50", "b": ""}, the innermost first.
class RichProperties {
 public:
  static TextMap Of(std::string_view tagName, const TextMap& attributes);

  static std::string WrapForVgui(std::string text, const TextMap& properties, int depth);
  static std::string WrapForTextPro(std::string text, const TextMap& properties);
};

}  // namespace kq::Html2VexaRich
