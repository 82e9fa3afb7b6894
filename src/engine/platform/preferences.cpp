/*
 * Answers from a copy in memory that is loaded at the first use. Setters change that copy and note
 * the same change in a second map, which Save commits as a whole. A deletion is a null value in
 * both: the getters take it for an absent key, and the store removes the row.
 */
#include "engine/platform/preferences.h"

#include "engine/base/immortal.h"
#include "engine/base/registry/describe.h"
#include "engine/platform/preference_store.h"

namespace vexa {
namespace {

// No values means not loaded yet, which differs from loaded and empty. The unsaved map holds just
// the keys changed since the last successful save.
struct Cache {
  std::optional<ValueMap> values;
  ValueMap unsaved;
};

ValueMap& Values() {
  std::optional<ValueMap>& values = Immortal<Cache>().values;
  if (values) return *values;
  try {
    return values.emplace(PreferenceStore::Current().Load());
  } catch (const Error&) {
    LogCurrentException("the preferences cannot be read");
    // The empty map counts as loaded, so a failed read is logged once and not repeated until
    // Reload.
    return values.emplace();
  }
}

/// The null value stands for an absent key.
const Value& Get(std::string_view key) {
  static const Value absent;
  const Value* value = Values().Find(key);
  return value ? *value : absent;
}

void Set(std::string_view key, const Value& value) {
  // A save costs the disk several flushes, and the boot sets the same values again at each start.
  if (Get(key) == value) return;
  const std::string name(key);
  Values()[name] = value;
  Immortal<Cache>().unsaved[name] = value;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
  const Value& value = Get(key);
  return value.IsText() ? value.AsText() : std::string(fallback);
}

// The stored type must match, here and in the other getters: after SetInt with 3, GetFloat returns
// its fallback, not 3.0.
int Preferences::GetInt(std::string_view key, int fallback) {
  const Value& value = Get(key);
  return value.IsInteger() ? static_cast<int>(value.AsInteger()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
  const Value& value = Get(key);
  // A float kept as a double comes back unchanged.
  return value.IsReal() ? static_cast<float>(value.AsReal()) : fallback;
}

bool Preferences::Has(std::string_view key) {
  return !Get(key).IsNull();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, value);
}

void Preferences::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

// Deleting an absent key compares null with null and leaves nothing to save.
void Preferences::Delete(std::string_view key) {
  Set(key, nullptr);
}

bool Preferences::Save() {
  ValueMap& unsaved = Immortal<Cache>().unsaved;
  // Without changes the store is not touched.
  if (unsaved.empty()) return true;
  try {
    PreferenceStore::Current().Commit(unsaved);
  } catch (const Error&) {
    LogCurrentException("the preferences cannot be saved");
    return false;
  }
  // Cleared only after the commit, so after a failure the next Save tries the same changes again.
  unsaved = {};
  return true;
}

// Drops the changes not yet saved along with the copy; the next access loads again.
void Preferences::Reload() {
  Immortal<Cache>() = {};
}

VEXA_DESCRIBE(Preferences) {
  type.Method("GetString", &Preferences::GetString, {"key", {"fallback", ""}});
  type.Method("GetInt", &Preferences::GetInt, {"key", {"fallback", 0}});
  type.Method("GetFloat", &Preferences::GetFloat, {"key", {"fallback", 0.0f}});
  type.Method("Has", &Preferences::Has, {"key"});
  type.Method("SetString", &Preferences::SetString, {"key", "value"});
  type.Method("SetInt", &Preferences::SetInt, {"key", "value"});
  type.Method("SetFloat", &Preferences::SetFloat, {"key", "value"});
  type.Method("Delete", &Preferences::Delete, {"key"});
  type.Method("Save", &Preferences::Save);
}

}  // namespace vexa
