#pragma once

#include "core/kq.h"
#include "engine/assets/asset.h"
#include "engine/base/math/color.h"
#include "engine/base/registry/live.h"

// What designers write down for hot code to read.
namespace kq {

enum class IndicatorType { Attack, Repair, AidDefend, AidAttack };

struct TypeConfig {
  IndicatorType type = IndicatorType::Attack;
  Color color = Color::Clear();
  float intensity = 0;
};

class IndicatorTypeConfig final : public Component {
 public:
  /// Hot code holds this list itself.
  Live<std::vector<TypeConfig>> configs;
};

enum class GridType { NormalGrid, Decoration };

struct IntVector2 {
  int x = 0;
  int y = 0;
};

class PrefabLightmapData final : public Component {
 public:
  GridType gridType = GridType::NormalGrid;
  IntVector2 gridPos;
  int index = 0;
};

/// The limits of the battle's camera.
class BattleEditSettingAsset final : public Asset {
 public:
  float startRate = 0.5f;
  float minHeight = 10;
  float maxHeight = 17;
  float minRotate = 55;
  float maxRotate = 55;
  float minFov = 40;
  float maxFov = 40;
  int xBoundary = 5;
  int yBoundary = 2;
};

}  // namespace kq
