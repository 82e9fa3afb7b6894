#include "core/json/kq_json.h"

#include "core/json/json_reader.h"
#include "core/json/json_writer.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

template <class... A>
std::string Written(const A&... what) {
  JsonWriter writer;
  writer.Write(what...);
  return std::move(writer).Finish();
}

}  // namespace

Value KQJson::Deserialize(std::string_view json) {
  KQ_PATCHABLE(Value, json);
  return JsonReader(json).Read();
}

std::string KQJson::Serialize(const Value& obj) {
  KQ_PATCHABLE(std::string, obj);
  return Written(obj);
}

// Every overload shows a patch one `object`, so that a single patch replaces them all.
std::string KQJson::Serialize(const ValueMap& obj) {
  KQ_PATCHABLE(std::string, Value(obj));
  return Written(obj);
}

std::string KQJson::Serialize(const ValueList& obj) {
  KQ_PATCHABLE(std::string, Value(obj));
  return Written(obj);
}

std::string KQJson::Serialize(const Type& type, const void* obj) {
  KQ_PATCHABLE(std::string, Any::CopyOf(type, obj));
  return Written(type, obj);
}

std::string KQJson::SerializeAny(const Any& obj) {
  KQ_PATCHABLE(std::string, obj);
  return Serialize(TypeOf<Any>(), &obj);
}

KQ_DESCRIBE(KQJson) {
  type.Method(
          "Deserialize",
          [](const std::optional<std::string>& json) { return json ? KQJson::Deserialize(*json) : Value(); },
          {"json"})
      .AnyThread();
  type.Method("Serialize", &KQJson::SerializeAny, {"obj"}).AnyThread();
}

}  // namespace kq
