#pragma once

#include <map>

#include "boot/hot/domain/kq_hot_app_domain_base.h"
#include "engine/scene/scene_object.h"

namespace kq {

using StringVexaObjectDictionary = OrderedMap<std::string, Ref<EngineObject>>;
using StringStringDictionary = TextMap;

/// Stands in for one hot object on a scene object, and calls its "Awake", "OnEnable", "Start", "OnDisable",
/// "OnDestroy" and so on, where it has them. What those throw is logged. The hot class needs
/// "__Init(HotBehaviourRef)", through which it can reach what a template has put into the two tables.
class HotBehaviourRef final : public Component, public SerializationListener {
 public:
  /// Gives the hot object.
  static Any AddHotBehaviour(SceneObject& go, const std::string& hotBehaviourName);

  /// These create the hot object if that has not been tried yet, and throw if it fails.
  Any hotBehaviourDomainObj();
  Any hotBehaviourHotObj();
  bool inited() const;
  void InitHotBehaviourObj();

  const StringVexaObjectDictionary& ReferencesObject() const;
  void SetReferencesObject(StringVexaObjectDictionary references);
  const StringStringDictionary& ReferencesCommon() const;
  void SetReferencesCommon(StringStringDictionary references);
  void SetReference(const std::string& field, const Ref<EngineObject>& obj);
  void SetReference(const std::string& field, const std::string& str);
  Ref<EngineObject> GetRefVexaObject(const std::string& key, bool& isContainsKey) const;
  std::optional<std::string> GetRefCommon(const std::string& key, bool& isContainsKey) const;

  /// The full name of the hot class.
  std::string hotBehaviourName;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnBeforeSerialize() override;
  void OnAfterDeserialize() override;

  void InitHotBehaviour();
  void InvokeHotMethod(const std::string& name, const HotTypes& paramTypes = TypesOf<>(),
                       const HotArguments& inParams = kNoArguments);

  /// From AddHotBehaviour to the wake hook of the component that it adds.
  static inline std::string _lastHotBehaviourName;

  Any _hotBehaviourDomainObj;
  StringVexaObjectDictionary _referencesObject;
  StringStringDictionary _referencesCommon;
  bool _inited = false;
  bool _initSuccess = false;
  /// The hot object is made later than the fields are set, and is told then.
  bool _deserialized = false;
  std::shared_ptr<SerializationListener> _listener;
  /// Also remembers that the class lacks a method.
  std::map<std::string, HotMethod> _dicMethod;
};

/// Calls the handler on the first hot behaviour of `target` for which `find` gives one, and complains of
/// any other. The handler gets as many of `arguments` as it takes. False when there is none.
bool CallHotHandler(SceneObject& target, const std::string& handler, const std::vector<Any>& arguments,
                    const std::function<HotMethod(KQHotAppDomainBase&, const Any& hotObject)>& find);

}  // namespace kq
