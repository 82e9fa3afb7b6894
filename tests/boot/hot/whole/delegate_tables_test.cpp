#include "boot/hot/registrars/registrar_sets.h"
#include "engine/clr/api_names.h"
#include "support/clr/csharp.h"
#include "support/engine_test.h"

namespace kq {
namespace {

using DelegateTablesTest = EngineTest;

/// Every callback type that hot code can put into a value of this type.
void Collect(const Type& type, std::set<const Type*>& callbacks) {
  if (type.element) Collect(*type.element, callbacks);
  if (type.delegate && clr::IsExpressible(type)) callbacks.insert(&type);
}

TEST_F(DelegateTablesTest, EveryCallbackOfEveryBoundOperationFits) {
  csharp::StartRuntime(clr::Execution::Interpreter);
  HotInterpreter interpreter(std::make_shared<clr::Domain>("empty"));
  HotInterfaceDelegate().RegisterDelegate(interpreter);

  std::set<const Type*> callbacks;
  for (const Class* described : Registry::Classes()) {
    if (clr::VisibleClass(described) != described) continue;
    clr::ForEachCall(*described, [&](const Method& method, clr::CallRole) {
      for (const ParameterType& parameter : method.signature->parameters) Collect(*parameter.type, callbacks);
    });
    for (const Type* callback : described->callbackTypes) Collect(*callback, callbacks);
  }
  EXPECT_GT(callbacks.size(), 40u);
  for (const Type* callback : callbacks) Guarded([&] { interpreter.Admit(*callback); });
}

}  // namespace
}  // namespace kq
