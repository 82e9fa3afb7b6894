#pragma once

#include "boot/hot/domain/hot_method.h"
#include "engine/scene/copier.h"

namespace kq {

struct LoadDllResult {
  /// Unscrambled and inflated.
  Bytes dllBytes;
  std::optional<Bytes> mdbBytes;
  bool needMdb = false;
  /// Otherwise the symbols are a portable ".pdb".
  bool isMdb = true;
};

/// Reaches hot code by name. Nothing is cached: whoever calls often keeps the HotMethod.
///
/// A class or a method that is missing, and arguments that do not fit, are thrown as errors, as is
/// whatever the hot method throws.
class KQHotAppDomainBase {
 public:
  virtual ~KQHotAppDomainBase() = default;

  /// Null when the game is compiled in.
  virtual void LoadHotAssembly(const std::shared_ptr<LoadDllResult>& loadRst) = 0;
  virtual void Dispose() = 0;
  virtual bool IsDisposed() const { return false; }

  virtual std::vector<Any> LoadedTypes() = 0;
  virtual Any GetType(std::string_view typeFullName) = 0;
  /// Nothing when there is no such class.
  virtual Any CreateInstance(std::string_view typeFullName) = 0;
  /// What stands for a hot object on the client's side.
  virtual Any GetHotObject(const Any& systemObject) = 0;

  virtual HotMethod GetMethod(const Any& objInstance, std::string_view funcName,
                              const HotTypes& paramTypes) = 0;
  virtual HotMethod GetMethod(const Any& objInstance, std::string_view funcName, int countParams) = 0;
  virtual HotMethod GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                                    const HotTypes& paramTypes) = 0;
  virtual HotMethod GetStaticMethod(std::string_view scriptName, std::string_view funcName,
                                    int countParams) = 0;

  // Without a list of types, the method is found by the number of arguments.
  Any CallMethod(const Any& objInstance, std::string_view funcName, const HotTypes& paramTypes,
                 const HotArguments& inParams);
  Any CallMethod(const Any& objInstance, std::string_view funcName, const HotArguments& inParams);
  Any CallMethod(const Any& objInstance, const HotMethod& iMethod, const HotArguments& inParams);
  Any CallStaticMethod(std::string_view scriptName, std::string_view funcName, const HotTypes& paramTypes,
                       const HotArguments& inParams);
  Any CallStaticMethod(std::string_view scriptName, std::string_view funcName, const HotArguments& inParams);
  Any CallStaticMethod(const HotMethod& iMethod, const HotArguments& inParams);

  /// Null unless the object wants to hear of being copied.
  virtual std::shared_ptr<SerializationListener> SerializationListenerOf(const Any& systemObject) = 0;

 protected:
  /// False makes each call log an error and give nothing.
  virtual bool IsReady() const { return true; }

  static std::string ClassNameOf(const Any& objInstance);
  static Error NoSuchScript(std::string_view scriptName);
  static Error NoSuchMethod(std::string_view scriptName, std::string_view funcName, std::size_t countParams);
};

/// Whether this is an object that may be called: there is one, and its code is still loaded.
bool IsLiveHotObject(const Any& object);

}  // namespace kq
