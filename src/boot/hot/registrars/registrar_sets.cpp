#include "boot/hot/registrars/registrar_sets.h"

#include "boot/hot/registrars/adaptors.h"
#include "boot/hot/registrars/delegate_tables.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

void Register(HotInterpreter& interpreter, std::span<const std::string_view> shapes,
              std::span<const delegate_tables::Convertor> convertors) {
  for (const std::string_view shape : shapes) interpreter.RegisterShape(shape);
  for (const auto& [callbackType, shape] : convertors) interpreter.RegisterConvertor(callbackType, shape);
}

}  // namespace

void HotILInterfaceDelegate::RegisterDelegate(HotInterpreter& appDomain) {
  KQ_PATCHABLE(void, this, appDomain);
  Register(appDomain, delegate_tables::kBaseShapes, delegate_tables::kBaseConvertors);
}

void HotInterfaceDelegate::RegisterDelegate(HotInterpreter& appDomain) {
  KQ_PATCHABLE(void, this, appDomain);
  HotILInterfaceDelegate::RegisterDelegate(appDomain);
  Register(appDomain, delegate_tables::kProjectShapes, delegate_tables::kProjectConvertors);
}

void HotILInterfaceAdapters::RegisterAdapters(HotInterpreter& appDomain) {
  KQ_PATCHABLE(void, this, appDomain);
  appDomain.RegisterCrossBindingAdaptor(std::make_shared<HotAdapterCoroutine>());
  appDomain.RegisterCrossBindingAdaptor(std::make_shared<HotAdapterISerializationCallbackReceiver>());
  appDomain.RegisterCrossBindingAdaptor(std::make_shared<HotAdapterComponent>());
  for (const char* valueType : {"Vexa.Vector3", "Vexa.Quaternion", "Vexa.Vector2"})
    appDomain.RegisterValueTypeBinder(valueType);
}

void HotInterfaceAdapters::RegisterAdapters(HotInterpreter& appDomain) {
  KQ_PATCHABLE(void, this, appDomain);
  HotILInterfaceAdapters::RegisterAdapters(appDomain);
}

void HotILInterfaceCLRBinding::RegisterCLRBinding(HotInterpreter& appDomain) {
  KQ_PATCHABLE(void, this, appDomain);
}

void HotInterfaceCLRBinding::RegisterCLRBinding(HotInterpreter& appDomain) {
  KQ_PATCHABLE(void, this, appDomain);
  appDomain.InitializeBindings();
}

KQ_DESCRIBE(HotILInterfaceDelegate) {
  type.Constructor<>();
}

KQ_DESCRIBE(HotInterfaceDelegate) {
  type.Base<HotILInterfaceDelegate>();
  type.Constructor<>();
}

KQ_DESCRIBE(HotILInterfaceAdapters) {
  type.Constructor<>();
}

KQ_DESCRIBE(HotInterfaceAdapters) {
  type.Base<HotILInterfaceAdapters>();
  type.Constructor<>();
}

KQ_DESCRIBE(HotILInterfaceCLRBinding) {
  type.Constructor<>();
}

KQ_DESCRIBE(HotInterfaceCLRBinding) {
  type.Base<HotILInterfaceCLRBinding>();
  type.Constructor<>();
}

}  // namespace kq
