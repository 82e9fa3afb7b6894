/*
 * Resolves a clip's curves to objects and properties once, then writes their values at any given
 * time. The constructor sends each curve through Bind, which checks that the property can be
 * driven and groups curves by target and property into channels. Pose evaluates the channels, and
 * SetNumber converts each float to the property's type. Bind's checks are what allow Write and
 * SetNumber to go without their own.
 */
#include "engine/anim/clip_binding.h"

#include "engine/base/log.h"
#include "engine/base/registry/registry.h"

namespace vexa {
namespace {

Ref<EngineObject> FindTarget(const ClipCurve& curve, SceneObject& root) {
  const Ref<Transform> place =
      curve.path.empty() ? Ref(root.GetTransform()) : root.GetTransform().Find(curve.path);
  if (!place) return nullptr;
  if (curve.component.empty()) return place->Object();
  const Class* type = Registry::Find(curve.component);
  return type ? place->Object().GetComponent(*type) : nullptr;
}

bool IsWritable(const Property* property) {
  return property && property->setter && !property->getter.isStatic;
}

bool IsNumeric(const Type& type) {
  return type.kind == TypeKind::Real || type.kind == TypeKind::Bool || type.IsInteger();
}

// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3. When SetInteger refuses the
// number, the property keeps its value.
void SetNumber(const Property& property, void* self, float number) {
  const Type& type = property.GetType();
  Any value = Any::DefaultOf(type);
  if (type.kind == TypeKind::Real) {
    type.SetReal(value.Data(), number);
  } else if (type.kind == TypeKind::Bool) {
    *value.GetIf<bool>() = number >= 0.5f;
  } else if (!type.SetInteger(value.Data(), std::llround(number))) {
    return;
  }
  void* const argument = value.Data();
  property.setter.Invoke(self, &argument, nullptr);
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root) {
  for (const ClipCurve& curve : clip.Curves()) {
    if (Bind(curve, root)) continue;
    Log::Warning(R"(the clip "{}" cannot drive {}.{} at "{}/{}")", clip.Name(), curve.component,
                 curve.property, root.Name(), curve.path);
  }
}

bool ClipBinding::Bind(const ClipCurve& curve, SceneObject& root) {
  const Ref<EngineObject> target = FindTarget(curve, root);
  const std::size_t dot = curve.property.find('.');
  // For "localPosition.x" the dot is at 13, which gives the property "localPosition" and the field
  // "x". Without a dot, `npos` takes the whole name.
  const Property* property =
      target ? target->GetClass().FindProperty(curve.property.substr(0, dot)) : nullptr;
  if (!IsWritable(property)) return false;

  const Property* field = nullptr;
  if (dot != std::string::npos) {
    const Type& type = property->GetType();
    const Class* record = type.kind == TypeKind::Record ? type.Described() : nullptr;
    field = record ? record->FindProperty(curve.property.substr(dot + 1)) : nullptr;
    // The field must be declared by the record class itself, because Write passes the record's
    // address without converting it to a base.
    if (!IsWritable(field) || field->owner != record) return false;
  }
  // Also refuses a struct that is named without a field, so a channel holds either whole values or
  // fields, not both.
  if (!IsNumeric((field ? field : property)->GetType())) return false;

  auto channel = std::find_if(_channels.begin(), _channels.end(), [&](const Channel& each) {
    return each.target == target && each.property == property;
  });
  if (channel == _channels.end()) channel = _channels.insert(channel, {target, property});
  channel->parts.push_back({field, curve.keys});
  return true;
}

void ClipBinding::Pose(float time) const {
  for (const Channel& channel : _channels) {
    // Checked for each channel in turn, since a setter called for an earlier one may destroy this
    // target.
    if (channel.target) Write(channel, time);
  }
}

void ClipBinding::Write(const Channel& channel, float time) {
  const Property& property = *channel.property;
  // The property may be inherited, so the object is first converted to the class that declares it.
  void* const self = Instance(*channel.target).As(*property.owner);
  // Looking at the last part is enough to tell the kind of channel. If several curves drive the
  // same whole property, the last one wins.
  if (const Part& whole = channel.parts.back(); !whole.field)
    return SetNumber(property, self, whole.keys.Evaluate(time));

  // Starts from the current value, so fields without a curve survive: (1, 2, 3) with a curve
  // giving 5 for x is written back as (5, 2, 3).
  Any value =
      Any::Build(property.GetType(), [&](void* room) { property.getter.Invoke(self, nullptr, room); });
  void* const record = value.Data();
  for (const Part& part : channel.parts) SetNumber(*part.field, record, part.keys.Evaluate(time));
  property.setter.Invoke(self, &record, nullptr);
}

}  // namespace vexa
