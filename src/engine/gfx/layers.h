#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexa {

/// The named layers of drawing order, from "Layers.yaml" among the built-in resources. What is on a later
/// one is drawn over everything on an earlier one; within a layer the sorting order decides.
class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  /// "Default" is 0 and those before it are negative. An unknown or empty name counts as "Default".
  static int RankOf(std::string_view name);
};

/// The names of the 32 layers that scene objects are on, from the same file.
class ObjectLayers {
 public:
  /// -1 for an unknown name.
  static int Named(std::string_view name);
};

}  // namespace vexa
