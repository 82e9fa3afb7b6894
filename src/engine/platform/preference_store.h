#pragma once

#include "engine/base/value.h"
#include "engine/platform/replaceable.h"

namespace vexa {

/// Where preferences rest: normally "preferences.db" in the user folder. Failures are thrown.
class PreferenceStore : public Replaceable<PreferenceStore> {
 public:
  static PreferenceStore& System();

  /// Each value is an integer, a real or a text.
  virtual ValueMap Load() = 0;
  /// All or nothing. A null value deletes its key.
  virtual void Commit(const ValueMap& changes) = 0;
};

}  // namespace vexa
