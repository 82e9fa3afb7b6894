#pragma once

#include <string>

#include "engine/platform/replaceable.h"

namespace vexa {

/// Hands a link to whichever program the user has chosen for it.
class UrlOpener : public Replaceable<UrlOpener> {
 public:
  static UrlOpener& System();

  /// Does not wait for that program. False, with an error logged, when the text is no URL with a scheme
  /// or nothing could be started.
  static bool Open(const std::string& url);

 protected:
  /// Throws an Error when it cannot.
  virtual void Launch(const std::string& url) = 0;
};

}  // namespace vexa
