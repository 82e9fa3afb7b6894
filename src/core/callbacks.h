#pragma once

#include "core/kq.h"
#include "engine/base/callback.h"
#include "engine/base/math/vector.h"
#include "engine/base/value.h"

// The callback types that all subsystems share with hot code.
namespace kq {

using KQCallBackVoid = Callback<"KQCallBackVoid", void()>;
using KQCallBackBool = Callback<"KQCallBackBool", void(bool)>;
using KQCallBackInt = Callback<"KQCallBackInt", void(int)>;
using KQCallBackFloat = Callback<"KQCallBackFloat", void(float)>;
using KQCallBackString = Callback<"KQCallBackString", void(const std::string&)>;
using KQCallBackStrStrStr =
    Callback<"KQCallBackStrStrStr", void(const std::string&, const std::string&, const std::string&)>;
using KQCallBackVector3 = Callback<"KQCallBackVector3", void(Vector3)>;

/// Carries an engine object, where KQCallBackobject carries a value.
using KQCallBackObject = Callback<"KQCallBackObject", void(const Ref<EngineObject>&)>;
using KQCallBackobject = Callback<"KQCallBackobject", void(const Value&)>;

/// An error text, which is empty on success, and a value.
using KQCallBackCommon = Callback<"KQCallBackCommon", void(const std::string&, const Value&)>;

using KQCallBackDic = Callback<"KQCallBackDic", void(const ValueMap&)>;
using KQCallBackDicStringString = Callback<"KQCallBackDicStringString", void(const TextMap&)>;
using KQCallBackLst = Callback<"KQCallBackLst", void(const ValueList&)>;

}  // namespace kq
