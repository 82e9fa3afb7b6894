#pragma once

#include <functional>

#include "boot/hot/domain/kq_hot_app_domain_base.h"
#include "boot/hot/kq_hot_define.h"
#include "boot/hot/registrars/registrar_sets.h"

namespace kq {

enum class KQHotType {
  None,
  /// The hot assembly is interpreted.
  Interpa,
  /// It is compiled to native code as it runs.
  LegacyHotDll,
  /// There is none: the game's classes are compiled in and described to the type registry.
  LegacyNoHot,
};

/// The one door to hot code.
class KQHotAppDomain {
 public:
  /// Null before Init.
  static std::shared_ptr<KQHotAppDomainBase> inst();
  static bool Inited();
  static KQHotType HotType();

  /// Chooses the mode and loads the assembly at `dllDownloadPath`, or else the one that ships with the
  /// application. Throws for a missing or a bad one. Only the interpreter may be initialised again, and
  /// nothing of its earlier assembly runs after that.
  static void Init(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                   std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                   std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding,
                   const std::string& dllDownloadPath = "");
  /// The same for an assembly that the caller has read and checked: `dllBytes` are its file as stored, and
  /// nothing is read again, so what runs is what was checked. `dllPath` names it in the log.
  static void Init(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                   std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                   std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding, const std::string& dllPath,
                   const Bytes& dllBytes);

  /// The classes that are compiled into the program, apart from the engine's.
  static std::vector<const Class*> GetMainAssembly();

 private:
  using Reader = std::function<std::shared_ptr<LoadDllResult>()>;
  /// `read` gives the assembly of a build that has one.
  static void LoadDomain(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                         std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                         std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding, const Reader& read);
  static std::shared_ptr<LoadDllResult> LoadDllBytes(bool isInStreamDir, const std::string& dllPath,
                                                     bool needMdb);
};

}  // namespace kq
