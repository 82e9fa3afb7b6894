#pragma once

#include "core/kq.h"
#include "engine/base/callback.h"
#include "engine/base/math/vector.h"
#include "engine/base/value.h"

// The callback types that all subsystems share with hot code.
namespace kq {

using KQCallBackVoid = Callback<"KQCallBackVoid", void()>;
using KQCallBackBool = Callback<"KQCallBackBool", void(bool), "value">;
using KQCallBackInt = Callback<"KQCallBackInt", void(int), "value">;
using KQCallBackFloat = Callback<"KQCallBackFloat", void(float), "value">;
using KQCallBackString = Callback<"KQCallBackString", void(const std::string&), "value">;
using KQCallBackStrStrStr =
    Callback<"KQCallBackStrStrStr", void(const std::string&, const std::string&, const std::string&),
             "str1, str2, str3">;
using KQCallBackVector3 = Callback<"KQCallBackVector3", void(Vector3), "value">;

/// Carries an engine object, where KQCallBackobject carries a value.
using KQCallBackObject = Callback<"KQCallBackObject", void(const Ref<EngineObject>&), "obj">;
using KQCallBackobject = Callback<"KQCallBackobject", void(const Value&), "obj">;

/// An error text, which is empty on success, and a value.
using KQCallBackCommon = Callback<"KQCallBackCommon", void(const std::string&, const Value&), "err, obj">;

using KQCallBackDic = Callback<"KQCallBackDic", void(const ValueMap&), "dic">;
using KQCallBackDicStringString = Callback<"KQCallBackDicStringString", void(const TextMap&), "dic">;
using KQCallBackLst = Callback<"KQCallBackLst", void(const ValueList&), "objs">;

}  // namespace kq
