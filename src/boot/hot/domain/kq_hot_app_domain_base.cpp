#include "boot/hot/domain/kq_hot_app_domain_base.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"
#include "engine/clr/reflection.h"

namespace kq {
namespace {

const std::vector<Any>& Required(const HotArguments& inParams) {
  if (!inParams) throw ArgumentError("不能只传一个null参数");
  return *inParams;
}

Any NotReady(std::string_view what, std::string_view call) {
  Log::Error("hot {} 未初始化！当前调用：{}", what, call);
  return {};
}

}  // namespace

bool IsLiveHotObject(const Any& object) {
  const std::shared_ptr<ForeignObject> foreign = ForeignObject::In(object);
  return foreign ? !foreign->Expired() : object.HasValue();
}

Any KQHotAppDomainBase::CallMethod(const Any& objInstance, std::string_view funcName,
                                   const HotTypes& paramTypes, const HotArguments& inParams) {
  KQ_PATCHABLE(Any, this, objInstance, funcName, paramTypes, inParams);
  if (!IsReady()) return NotReady("app", fmt::format("{}::{}", ClassNameOf(objInstance), funcName));
  const int count = static_cast<int>(Required(inParams).size());
  const HotMethod method =
      paramTypes ? GetMethod(objInstance, funcName, paramTypes) : GetMethod(objInstance, funcName, count);
  if (!method)
    throw Error(
        fmt::format("没有找到此成员方法：{}::{}（参数个数：{}）", ClassNameOf(objInstance), funcName, count));
  return CallMethod(objInstance, method, inParams);
}

Any KQHotAppDomainBase::CallMethod(const Any& objInstance, std::string_view funcName,
                                   const HotArguments& inParams) {
  KQ_PATCHABLE(Any, this, objInstance, funcName, inParams);
  return CallMethod(objInstance, funcName, std::nullopt, inParams);
}

Any KQHotAppDomainBase::CallMethod(const Any& objInstance, const HotMethod& iMethod,
                                   const HotArguments& inParams) {
  KQ_PATCHABLE(Any, this, objInstance, iMethod, inParams);
  if (!iMethod) throw ArgumentError("传入方法不能为null！脚本名称：" + ClassNameOf(objInstance));
  if (!IsReady()) return NotReady("app", fmt::format("{}::{}", ClassNameOf(objInstance), iMethod.Name()));
  iMethod.CheckArguments(Required(inParams));
  return iMethod.Invoke(objInstance, *inParams);
}

Any KQHotAppDomainBase::CallStaticMethod(std::string_view scriptName, std::string_view funcName,
                                         const HotTypes& paramTypes, const HotArguments& inParams) {
  KQ_PATCHABLE(Any, this, scriptName, funcName, paramTypes, inParams);
  if (!IsReady()) return NotReady("dll", fmt::format("{}.{}", scriptName, funcName));
  const int count = static_cast<int>(Required(inParams).size());
  const HotMethod method = paramTypes ? GetStaticMethod(scriptName, funcName, paramTypes)
                                      : GetStaticMethod(scriptName, funcName, count);
  if (!method)
    throw Error(fmt::format("没有找到此静态方法：{}.{}（参数个数：{}）", scriptName, funcName, count));
  return CallStaticMethod(method, inParams);
}

Any KQHotAppDomainBase::CallStaticMethod(std::string_view scriptName, std::string_view funcName,
                                         const HotArguments& inParams) {
  KQ_PATCHABLE(Any, this, scriptName, funcName, inParams);
  return CallStaticMethod(scriptName, funcName, std::nullopt, inParams);
}

Any KQHotAppDomainBase::CallStaticMethod(const HotMethod& iMethod, const HotArguments& inParams) {
  KQ_PATCHABLE(Any, this, iMethod, inParams);
  if (!iMethod) throw ArgumentError("传入方法不能为null！");
  if (!IsReady()) return NotReady("dll", iMethod.Name());
  iMethod.CheckArguments(Required(inParams));
  return iMethod.Invoke({}, *inParams);
}

std::string KQHotAppDomainBase::ClassNameOf(const Any& objInstance) {
  KQ_PATCHABLE(std::string, objInstance);
  if (!IsLiveHotObject(objInstance)) return "null";
  if (const auto managed = clr::ManagedObject::In(objInstance)) return managed->GetClass().FullName();
  return objInstance.GetInstance() ? objInstance.GetInstance().type->FullName()
                                   : objInstance.GetType()->Name();
}

Error KQHotAppDomainBase::NoSuchScript(std::string_view scriptName) {
  return Error(fmt::format("没有找到此脚本：{}", scriptName));
}

Error KQHotAppDomainBase::NoSuchMethod(std::string_view scriptName, std::string_view funcName,
                                       std::size_t countParams) {
  return Error(
      fmt::format("没有找到此方法：{}，目标脚本：{}，期望参数个数：{}", funcName, scriptName, countParams));
}

KQ_DESCRIBE(LoadDllResult) {
  type.Property("needMdb", OnObject([](const LoadDllResult& self) { return self.needMdb; }));
  type.Property("isMdb", OnObject([](const LoadDllResult& self) { return self.isMdb; }));
  type.Property("dllBytes", OnObject([](const LoadDllResult& self) { return self.dllBytes; }));
  type.Property("mdbBytes", OnObject([](const LoadDllResult& self) { return self.mdbBytes; }));
}

KQ_DESCRIBE(KQHotAppDomainBase) {
  using Self = KQHotAppDomainBase;
  using Name = std::string_view;
  using Object = const Any&;
  using Types = const HotTypes&;
  using Arguments = const HotArguments&;
  // managed/KQHotAppDomainBase.cs offers these with the types that C# expects.
  type.Method("ListTypes", &Self::LoadedTypes).Internal();
  type.Method("FindType", &Self::GetType, {"typeFullName"}).Internal();
  type.Method("Dispose", &Self::Dispose);
  type.Method("CreateInstance", &Self::CreateInstance, {"typeFullName"});
  type.Method("GetMethod", Overload<Object, Name, int>(&Self::GetMethod),
              {"objInstance", "funcName", "countParams"});
  type.Method("GetMethod", Overload<Object, Name, Types>(&Self::GetMethod),
              {"objInstance", "funcName", "paramTypes"});
  type.Method("GetStaticMethod", Overload<Name, Name, int>(&Self::GetStaticMethod),
              {"scriptName", "funcName", "countParams"});
  type.Method("GetStaticMethod", Overload<Name, Name, Types>(&Self::GetStaticMethod),
              {"scriptName", "funcName", "paramTypes"});
  type.Method("CallMethod", Overload<Object, Name, Arguments>(&Self::CallMethod),
              {"objInstance", "funcName", "inParams"});
  type.Method("CallMethod", Overload<Object, const HotMethod&, Arguments>(&Self::CallMethod),
              {"objInstance", "iMethod", "inParams"});
  type.Method("CallStaticMethod", Overload<Name, Name, Arguments>(&Self::CallStaticMethod),
              {"scriptName", "funcName", "inParams"});
  type.Method("CallStaticMethod", Overload<const HotMethod&, Arguments>(&Self::CallStaticMethod),
              {"iMethod", "inParams"});
}

}  // namespace kq
