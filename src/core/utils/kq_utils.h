#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/device_info.h"
#include "engine/base/math/color.h"
#include "engine/base/math/curve.h"
#include "engine/scene/scene_object.h"

namespace vexa {
class AndroidObject;
}

namespace kq {

/// Small jobs that every subsystem and hot code have in common. Lengths count UTF-16 code units.
class KQUtils {
 public:
  KQUtils() = delete;

  /// The modules that method patches may name.
  static constexpr std::array<std::string_view, 7> InjectAssemblysArry = {
      "Assembly-Kscript", "Assembly-Kscript-firstpass", "KQAlerts", "KQResources", "KQRpcClient", "KQSDK",
      "KQUtils"};

  /// Milliseconds since the first reading, by the local wall clock: it jumps when the user changes the
  /// time or the zone. It stops at the limits of an int. Any thread.
  static int Tick();
  /// Unix time, rounded: seconds with the flag, otherwise milliseconds.
  static std::int64_t GetTimeStamp(bool bflag = true);

  static std::string UUID();
  /// Empty for the empty text.
  static std::string GetMD5(std::string_view text);
  static std::string GetProjectKey();
  static std::string GetMacAddress();
  static kq::DeviceInfo& DeviceInfo();
  static void QuitGame();

  /// Throws an Error for null, a missing object, the empty text and false. The number 0 passes.
  static void Assert(const Any& obj, std::string_view errmsg = {});
  static std::string GetStackTrace();

  // As in StringHelper.
  static std::string Trunc(std::string_view text, int length);
  static std::string ReplaceChars(std::string_view text, std::span<const char16_t> oldValues,
                                  std::span<const char16_t> newValues);
  static std::string ReplaceJsonSpecialChars(std::string_view text);

  /// The width on screen: 1 for ASCII, but 2 for "?" and everything else.
  static int GetStrLength(std::string_view text);
  /// Whether there is more in it than ASCII letters, digits and East Asian script.
  static bool StrContainsSpecialChar(std::string_view text);
  /// "m^2" becomes "m²". A character that has no raised form only loses its caret.
  static std::string ProcessSuperscript(std::string_view text);
  static std::string GetSuperscriptUnicode(std::string_view text);
  /// What a text component is about to show passes through here, where a patch can localise it.
  static std::string Text(const Ref<Component>& component, std::string_view str, bool useHinduNumber = true);

  /// Two decimals each and no leading zero: ".50;-.25;12.00".
  static std::string Vector3ToString(Vector3 vector);
  static std::string Vector2ToString(Vector2 vector);
  static std::string ColorToString(Color color);
  /// A wrong number of parts is logged and gives zero, or white. A part that is no number throws a
  /// FormatError. Only the first character of the separator counts.
  static Vector3 StringToVector3(std::string_view sVector3, std::string_view seperator = ";");
  static Vector2 StringToVector2(std::string_view sVector2, std::string_view seperator = ";");
  static Color StringToColor(std::string_view sColor, std::string_view seperator = ";");
  static std::string CurveToString(const Curve& curve);
  /// Any text that is no curve gives the line from (0, 0) to (1, 1).
  static Curve StringToCurve(std::string_view text);

  template <class Sequence>
  static auto ToList(const Sequence& sequence) {
    return std::vector(std::begin(sequence), std::end(sequence));
  }
  template <class T>
  static void RemoveListNullItems(std::vector<T>& list) {
    std::erase_if(list, [](const T& item) { return item == nullptr; });
  }
  /// A copy in alphabetical order of the keys.
  static ValueMap sortDictionary(const ValueMap& dictionary);
  /// Throws an Error for a type without a default constructor.
  static Any CreateInstance(const Type& type);

  template <class T>
  static Ref<T> RequireComponent(const Ref<SceneObject>& go) {
    return go->GetOrAddComponent<T>();
  }
  static Ref<Component> RequireComponent(const Class& type, const Ref<SceneObject>& go);
  static void SetLayerWithChildren(const Ref<Transform>& transform, int layer);

  /// Null where there is no activity.
  // NOLINTNEXTLINE(bugprone-reserved-identifier): games call it by this name.
  static std::shared_ptr<AndroidObject> _GetCurrentAndroidJavaObject();
  /// Calls a method of the activity, and passes on what it throws. Without an activity there is no result.
  static Any AndroidCall(const std::string& methodName, const std::vector<Any>& args = {});
  template <class T>
  static T AndroidCall(const std::string& methodName, const std::vector<Any>& args = {}) {
    const Any result = AndroidCall(methodName, args);
    return result.HasValue() ? result.To<T>() : T();
  }
  static void AndroidCallStatic(const std::string& className, const std::string& methodName,
                                const std::vector<Any>& args = {});
  /// Where it cannot be read, that is logged and the result is the largest int.
  static int AndroidApiLevel();
};

}  // namespace kq
