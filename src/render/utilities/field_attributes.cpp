/*
 * Registers the attributes that fields can carry, with their constructors and fields, and checks
 * the ends of a range as it is made.
 */
#include "render/utilities/field_attributes.h"

#include "engine/base/log.h"
#include "engine/base/registry/describe.h"

namespace kq {
namespace {

// Takes the number type from `min`, so one body serves the float range and both int ranges.
template <class Attribute>
void DescribeRange(ClassBuilder<Attribute>& type) {
  using T = decltype(Attribute::min);
  type.template Constructor<T, T>({"min", "max"});
  type.Field("min", &Attribute::min);
  type.Field("max", &Attribute::max);
}

}  // namespace

template <class T>
RangeAttribute<T>::RangeAttribute(T min, T max) : min(min), max(max) {
  if (min > max) Log::Error("min can't greater than max");
}

// The constructor's body is in this file and not in the header, so a range over another number
// type needs its own line here, or its users will not link.
template struct RangeAttribute<float>;
template struct RangeAttribute<int>;

KQ_DESCRIBE(DisplayNameAttribute) {
  type.Constructor<std::string>({"displayName"});
  type.Field("displayName", &DisplayNameAttribute::displayName);
  type.Field("label", &DisplayNameAttribute::label);
}

KQ_DESCRIBE(RangeFloatAttribute) {
  DescribeRange(type);
}

KQ_DESCRIBE(RangeIntAttribute) {
  DescribeRange(type);
}

KQ_DESCRIBE(RangeIntSliderAttribute) {
  DescribeRange(type);
}

KQ_DESCRIBE(NavMeshAreaFieldAttribute) {
  type.Constructor<>();
}

KQ_DESCRIBE(TagFieldAttribute) {
  type.Constructor<>();
}

KQ_DESCRIBE(DisableInEditorAttribute) {
  type.Constructor<>();
}

}  // namespace kq
