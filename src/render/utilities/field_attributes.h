#pragma once

#include <string>

#include "core/kq.h"

// What an editor may be told about a field. Nothing in the client reads them.
namespace kq {

struct DisplayNameAttribute {
  explicit DisplayNameAttribute(std::string name) : displayName(name), label(std::move(name)) {}

  std::string displayName;
  std::string label;
};

/// Ends that are the wrong way round are logged, and kept.
template <class T>
struct RangeAttribute {
  RangeAttribute(T min, T max);

  T min;
  T max;
};

struct RangeFloatAttribute : RangeAttribute<float> {
  using RangeAttribute::RangeAttribute;
};
struct RangeIntAttribute : RangeAttribute<int> {
  using RangeAttribute::RangeAttribute;
};
struct RangeIntSliderAttribute : RangeAttribute<int> {
  using RangeAttribute::RangeAttribute;
};

struct NavMeshAreaFieldAttribute {};
struct TagFieldAttribute {};
struct DisableInEditorAttribute {};

}  // namespace kq
