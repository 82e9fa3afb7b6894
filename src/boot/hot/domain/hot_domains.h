#pragma once

#include "boot/hot/domain/kq_hot_app_domain_base.h"
#include "boot/hot/registrars/registrar_sets.h"

namespace kq {

/// Runs the hot assembly in the interpreter. The one mode in which another can be loaded later.
class KQHotAppDomainInterpa final : public KQHotAppDomainBase {
 public:
  /// A set that is null stands for the project's.
  KQHotAppDomainInterpa(std::shared_ptr<HotILInterfaceDelegate> ilDelegates,
                        std::shared_ptr<HotILInterfaceAdapters> ilAdapters,
                        std::shared_ptr<HotILInterfaceCLRBinding> ilCLRBinding);

  /// The hot project's latest build, for editor tools. Null outside the editor.
  static std::shared_ptr<HotInterpreter> EditorLoadAppDomain();

  void LoadHotAssembly(const std::shared_ptr<LoadDllResult>& loadRst) override;
  void Dispose() override;
  bool IsDisposed() const override;
  std::vector<Any> LoadedTypes() override;
  Any GetType(std::string_view typeFullName) override;
  Any CreateInstance(std::string_view typeFullName) override;
  Any GetHotObject(const Any& systemObject) override;
  HotMethod GetMethod(const Any& objInstance, std::string_view funcName, const HotTypes& paramTypes) override;
  HotMethod GetMethod(const Any& objInstance, std::string_view funcName, int countParams) override;
  HotMethod GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                            const HotTypes& paramTypes) override;
  HotMethod GetStaticMethod(std::string_view scriptName, std::string_view funcName, int countParams) override;
  std::shared_ptr<SerializationListener> SerializationListenerOf(const Any& systemObject) override;

 private:
  bool IsReady() const override;

  // NOLINTNEXTLINE(bugprone-reserved-identifier): the client's given name, which method patches name
  void _LoadHotFixAssembly(const LoadDllResult& loadRst);
  void InitializeInterpa();
  /// Throws an Error while nothing is loaded.
  const std::shared_ptr<clr::Domain>& Loaded() const;

  std::shared_ptr<HotInterpreter> _appDomain;
  std::shared_ptr<HotILInterfaceDelegate> _ilDelegates;
  std::shared_ptr<HotILInterfaceAdapters> _ilAdapters;
  std::shared_ptr<HotILInterfaceCLRBinding> _ilCLRBinding;
};

/// Runs the hot assembly as native code or, without `needHot`, serves the game's classes from the type
/// registry.
class KQHotAppDomainLegacy final : public KQHotAppDomainBase {
 public:
  explicit KQHotAppDomainLegacy(bool needHot) : _needHot(needHot) {}

  /// The hot project's latest build, for editor tools. Null outside the editor, and when it cannot be read.
  static std::shared_ptr<KQHotAppDomainLegacy> EditorLoadAssembly();

  void LoadHotAssembly(const std::shared_ptr<LoadDllResult>& loadRst) override;
  void Dispose() override;
  std::vector<Any> LoadedTypes() override;
  Any GetType(std::string_view typeFullName) override;
  Any CreateInstance(std::string_view typeFullName) override;
  Any GetHotObject(const Any& systemObject) override;
  HotMethod GetMethod(const Any& objInstance, std::string_view funcName, const HotTypes& paramTypes) override;
  HotMethod GetMethod(const Any& objInstance, std::string_view funcName, int countParams) override;
  HotMethod GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                            const HotTypes& paramTypes) override;
  HotMethod GetStaticMethod(std::string_view scriptName, std::string_view funcName, int countParams) override;
  std::shared_ptr<SerializationListener> SerializationListenerOf(const Any& systemObject) override;

  /// An instance method by exact parameter types, in a class of the client or its bases.
  static HotMethod FindInstanceMethod(const Class& type, std::string_view funcName,
                                      const HotTypes& paramTypes);

 private:
  bool _needHot;
  /// Null when the game is compiled in.
  std::shared_ptr<clr::Domain> _assembly;
};

}  // namespace kq
