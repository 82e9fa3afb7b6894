#include "core/utils/kq_utils.h"

#include <openssl/rand.h>

#include <climits>
#include <filesystem>

#include "core/callbacks.h"
#include "core/crypto/kq_util_encrypt.h"
#include "core/json/kq_json.h"
#include "core/text/text_form.h"
#include "core/time/local_clock.h"
#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"

namespace kq {
namespace {

bool Holds(const Any& assertion) {
  const auto [type, value] = Unwrap(TypeOf<Any>(), &assertion);
  if (type == &TypeOf<bool>()) return *static_cast<const bool*>(value);
  if (type == &TypeOf<std::string>()) return !static_cast<const std::string*>(value)->empty();
  if (type == &TypeOf<Value>()) {
    const Value& data = *static_cast<const Value*>(value);
    return data != Value(false) && data != Value("");
  }
  return type != nullptr;
}

/// As in a dictionary: signs, then digits, then letters. Case only breaks a tie, with lower case first.
bool IsAlphabeticallyBefore(std::string_view a, std::string_view b) {
  const auto rank = [](unsigned char c) {
    return std::isalnum(c) || c >= 0x80 ? 0x100 + std::tolower(c) : c;
  };
  const auto before = [&](std::string_view x, std::string_view y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                        [&](char p, char q) { return rank(p) < rank(q); });
  };
  return before(a, b) || (!before(b, a) && a > b);
}

std::string JsonOfPairs(const ValueMap& map) {
  ValueList pairs;
  for (const auto& [key, value] : map) pairs.emplace_back(fmt::format("[{}, {}]", key, TextOf(value)));
  return KQJson::Serialize(pairs);
}

}  // namespace

int KQUtils::Tick() {
  KQ_PATCHABLE(int);
  static const std::chrono::microseconds start = LocalNow();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(LocalNow() - start);
  return static_cast<int>(std::clamp<std::int64_t>(elapsed.count(), INT_MIN, INT_MAX));
}

std::int64_t KQUtils::GetTimeStamp(bool bflag) {
  KQ_PATCHABLE(std::int64_t, bflag);
  const std::chrono::microseconds now = Clock::Current().UnixTime();
  return bflag ? std::chrono::round<std::chrono::seconds>(now).count()
               : std::chrono::round<std::chrono::milliseconds>(now).count();
}

std::string KQUtils::UUID() {
  KQ_PATCHABLE(std::string);
  std::uint8_t bytes[16];
  if (RAND_bytes(bytes, sizeof(bytes)) != 1) throw CryptographicError("there is no source of randomness");
  // Version 4, variant 1.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  std::string text = ToHex(bytes);
  for (const int at : {8, 13, 18, 23}) text.insert(at, 1, '-');
  return text;
}

std::string KQUtils::GetMD5(std::string_view text) {
  KQ_PATCHABLE(std::string, text);
  return text.empty() ? std::string() : KQUtilEncrypt::MD5Encrypt(text);
}

std::string KQUtils::GetProjectKey() {
  KQ_PATCHABLE(std::string);
  return ToBase64(AsBytes(std::filesystem::current_path().native()));
}

std::string KQUtils::GetMacAddress() {
  KQ_PATCHABLE(std::string);
  return Device::Current().hardwareAddress;
}

void KQUtils::QuitGame() {
  KQ_PATCHABLE(void);
  Application::Quit();
}

void KQUtils::Assert(const Any& obj, std::string_view errmsg) {
  KQ_PATCHABLE(void, obj, errmsg);
  if (!Holds(obj)) throw Error(fmt::format("ASSERT ERROR: {}", errmsg.empty() ? "KQAssert Error" : errmsg));
}

ValueMap KQUtils::sortDictionary(const ValueMap& dictionary) {
  KQ_PATCHABLE(ValueMap, dictionary);
  Log::Error("0{}", JsonOfPairs(dictionary));
  std::vector<ValueMap::value_type> pairs = ToList(dictionary);
  std::sort(pairs.begin(), pairs.end(),
            [](const auto& a, const auto& b) { return IsAlphabeticallyBefore(a.first, b.first); });
  ValueMap sorted;
  for (auto& [key, value] : pairs) sorted.Set(std::move(key), std::move(value));
  Log::Error("1{}", JsonOfPairs(sorted));
  Log::Error("1{}", KQJson::Serialize(sorted));
  return sorted;
}

Any KQUtils::CreateInstance(const Type& type) {
  KQ_PATCHABLE(Any, type);
  Any instance = Any::DefaultOf(type);
  if (type.kind != TypeKind::Object && type.kind != TypeKind::Shared) return instance;

  // The default of a handle is null, and the caller wants an object behind it.
  const Class* described = type.Described();
  if (described && described->createEngine) {
    type.SetObject(instance.Data(), described->createEngine());
  } else if (described && described->createPlain) {
    type.shared->set(instance.Data(), described->createPlain());
  } else {
    throw Error(fmt::format("a {} has no default", type.Name()));
  }
  return instance;
}

Ref<Component> KQUtils::RequireComponent(const Class& type, const Ref<SceneObject>& go) {
  KQ_PATCHABLE(Ref<Component>, type, go);
  const Ref<Component> present = go->GetComponent(type);
  return present ? present : go->AddComponent(type);
}

void KQUtils::SetLayerWithChildren(const Ref<Transform>& transform, int layer) {
  KQ_PATCHABLE(void, transform, layer);
  transform->Object().Walk(Inactive::Include, [&](SceneObject& each) {
    each.SetLayer(layer);
    return true;
  });
}

KQ_DESCRIBE(KQUtils) {
  type.CallbackTypes<KQCallBackVoid, KQCallBackBool, KQCallBackInt, KQCallBackFloat, KQCallBackString,
                     KQCallBackStrStrStr, KQCallBackVector3, KQCallBackObject, KQCallBackobject,
                     KQCallBackCommon, KQCallBackDic, KQCallBackDicStringString, KQCallBackLst>();

  type.Property("InjectAssemblysArry", [] {
    return std::vector<std::string>(KQUtils::InjectAssemblysArry.begin(), KQUtils::InjectAssemblysArry.end());
  });
  type.Property("Tick", &KQUtils::Tick).AnyThread();
  type.Property("DeviceInfo", &KQUtils::DeviceInfo);
  type.Method("GetTimeStamp", &KQUtils::GetTimeStamp, {{"bflag", true}});
  type.Method("UUID", &KQUtils::UUID);
  type.Method("GetMD5", &KQUtils::GetMD5, {"text"});
  type.Method("GetProjectKey", &KQUtils::GetProjectKey);
  type.Method("GetMacAddress", &KQUtils::GetMacAddress);
  type.Method("QuitGame", &KQUtils::QuitGame);
  type.Method("Assert", &KQUtils::Assert, {"obj", {"errmsg", nullptr}});
  type.Method("sortDictionary", &KQUtils::sortDictionary, {"dictionary"});

  type.Method("Trunc", &KQUtils::Trunc, {"text", "length"});
  type.Method("ReplaceChars", &KQUtils::ReplaceChars, {"text", "oldValues", "newValues"});
  type.Method("ReplaceJsonSpecialChars", &KQUtils::ReplaceJsonSpecialChars, {"text"});
  type.Method("GetStrLength", &KQUtils::GetStrLength, {"text"});
  type.Method("StrContainsSpecialChar", &KQUtils::StrContainsSpecialChar, {"text"});
  type.Method("ProcessSuperscript", &KQUtils::ProcessSuperscript, {"text"});
  type.Method("GetSuperscriptUnicode", &KQUtils::GetSuperscriptUnicode, {"text"});
  type.Method("Text", &KQUtils::Text, {"component", "str", {"useHinduNumber", true}});

  const Parameter seperator{"seperator", ";"};
  type.Method("Vector3ToString", &KQUtils::Vector3ToString, {"vector"});
  type.Method("Vector2ToString", &KQUtils::Vector2ToString, {"vector"});
  type.Method("ColorToString", &KQUtils::ColorToString, {"color"});
  type.Method("StringToVector3", &KQUtils::StringToVector3, {"sVector3", seperator});
  type.Method("StringToVector2", &KQUtils::StringToVector2, {"sVector2", seperator});
  type.Method("StringToColor", &KQUtils::StringToColor, {"sColor", seperator});
  type.Method("CurveToString", &KQUtils::CurveToString, {"curve"});
  type.Method("StringToCurve", &KQUtils::StringToCurve, {"text"});

  type.Method(
          "RequireComponent",
          [](const Class& kind, const Ref<SceneObject>& go) { return KQUtils::RequireComponent(kind, go); },
          {"type", "go"})
      .Generic();
  type.Method("SetLayerWithChildren", &KQUtils::SetLayerWithChildren, {"transform", "layer"});

  type.Property("AndroidApiLevel", &KQUtils::AndroidApiLevel);
  type.Method("AndroidCall",
              [](const std::string& name, const std::vector<Any>& args) {
                return KQUtils::AndroidCall(name, args);
              },
              {"methodName", "args"})
      .Variadic();
  type.Method("AndroidCallStatic", &KQUtils::AndroidCallStatic, {"className", "methodName", "args"})
      .Variadic();
}

}  // namespace kq
