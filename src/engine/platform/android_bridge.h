#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/registry/any.h"
#include "engine/platform/replaceable.h"

namespace vexa {

/// A Java object, or a Java class for its static members. Dropping the last handle releases it.
///
/// Values cross as bool, int, std::int64_t, float, double, std::string, std::shared_ptr<AndroidObject>, or
/// nothing for null and void. A missing member or a Java exception is thrown as an Error.
class AndroidObject {
 public:
  virtual ~AndroidObject() = default;

  virtual Any Call(const std::string& method, const std::vector<Any>& arguments) = 0;
  virtual Any GetField(const std::string& name) = 0;
  virtual std::string ToString() = 0;
};

/// The way into the Java side of an Android application.
class AndroidBridge : public Replaceable<AndroidBridge> {
 public:
  /// That of a desktop, which has no activity and no classes.
  static AndroidBridge& System();

  /// The static field "currentActivity" of the class that hosts the player. Null when there is none.
  virtual std::shared_ptr<AndroidObject> CurrentActivity() = 0;
  /// Takes a name such as "android.os.Build$VERSION". Throws an Error when there is no such class.
  virtual std::shared_ptr<AndroidObject> OpenClass(const std::string& name) = 0;
};

}  // namespace vexa
