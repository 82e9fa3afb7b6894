#pragma once

#include "boot/hot/registrars/hot_interpreter.h"

// The three sets that fit out a freshly loaded interpreter, in this order. Each has a base and the project's
// own.
namespace kq {

class HotILInterfaceDelegate {
 public:
  virtual ~HotILInterfaceDelegate() = default;
  virtual void RegisterDelegate(HotInterpreter& appDomain);
};

class HotInterfaceDelegate final : public HotILInterfaceDelegate {
 public:
  void RegisterDelegate(HotInterpreter& appDomain) override;
};

class HotILInterfaceAdapters {
 public:
  virtual ~HotILInterfaceAdapters() = default;
  virtual void RegisterAdapters(HotInterpreter& appDomain);
};

class HotInterfaceAdapters final : public HotILInterfaceAdapters {
 public:
  void RegisterAdapters(HotInterpreter& appDomain) override;
};

class HotILInterfaceCLRBinding {
 public:
  virtual ~HotILInterfaceCLRBinding() = default;
  virtual void RegisterCLRBinding(HotInterpreter& appDomain);
};

class HotInterfaceCLRBinding final : public HotILInterfaceCLRBinding {
 public:
  void RegisterCLRBinding(HotInterpreter& appDomain) override;
};

}  // namespace kq
