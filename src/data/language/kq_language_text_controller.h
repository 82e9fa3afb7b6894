#pragma once

#include <optional>
#include <string>

#include "core/kq.h"
#include "engine/scene/component.h"

namespace vexa {
class Text;
}

namespace kq {

/// Fills a text from the client's table each time that it is enabled.
class KQLanguageTextController : public Component {
 public:
  /// The key, such as "Key1001". Without one the text is left alone.
  const std::string& index() const;
  void set_index(std::string key);
  /// Until one is set, FillText takes the text on this object.
  Ref<Text> textComponent() const;
  void set_textComponent(const Ref<Text>& component);

  std::optional<std::string> text() const;
  /// Outside English, lines may break anywhere, so spaces are kept from attracting the breaks.
  void set_text(const std::optional<std::string>& value);

  /// Logs what goes wrong.
  void FillText();

 private:
  void OnEnable() override;

  Ref<Text> _text;
  std::string _index;
};

}  // namespace kq
