/*
 * Registers enums, plain structs, components and a settings asset under the names by which their
 * values and fields are known. There is no logic here: each block stands for one type and lists
 * its members one by one, so a new member has to be added to its block as well.
 */
#include "render/utilities/render_records.h"

#include "engine/base/registry/describe.h"

namespace kq {

KQ_DESCRIBE(IndicatorType) {
  using T = IndicatorType;
  // The three indicator types name this namespace; the types further down name none.
  type.InNamespace("Game.Render.Object");
  // The strings are written out by hand, so renaming an enumerator does not change its registered
  // name.
  type.Values({{"Attack", T::Attack},
               {"Repair", T::Repair},
               {"AidDefend", T::AidDefend},
               {"AidAttack", T::AidAttack}});
}

KQ_DESCRIBE(TypeConfig) {
  type.InNamespace("Game.Render.Object");
  // Marks a plain value type, which has no registered base, unlike the components and the asset
  // below.
  type.Struct();
  type.Field("type", &TypeConfig::type);
  type.Field("color", &TypeConfig::color);
  type.Field("intensity", &TypeConfig::intensity);
}

KQ_DESCRIBE(IndicatorTypeConfig) {
  type.InNamespace("Game.Render.Object");
  type.Base<Component>();
  type.Field("configs", &IndicatorTypeConfig::configs);
}

KQ_DESCRIBE(GridType) {
  type.Values({{"NormalGrid", GridType::NormalGrid}, {"Decoration", GridType::Decoration}});
}

KQ_DESCRIBE(IntVector2) {
  type.Struct();
  type.Field("x", &IntVector2::x);
  type.Field("y", &IntVector2::y);
}

KQ_DESCRIBE(PrefabLightmapData) {
  type.Base<Component>();
  type.Field("gridType", &PrefabLightmapData::gridType);
  type.Field("gridPos", &PrefabLightmapData::gridPos);
  type.Field("index", &PrefabLightmapData::index);
}

// Holds three pairs of lower and upper limits. Their order is not checked here.
KQ_DESCRIBE(BattleEditSettingAsset) {
  type.Base<Asset>();
  type.Field("startRate", &BattleEditSettingAsset::startRate);
  type.Field("minHeight", &BattleEditSettingAsset::minHeight);
  type.Field("maxHeight", &BattleEditSettingAsset::maxHeight);
  type.Field("minRotate", &BattleEditSettingAsset::minRotate);
  type.Field("maxRotate", &BattleEditSettingAsset::maxRotate);
  type.Field("minFov", &BattleEditSettingAsset::minFov);
  type.Field("maxFov", &BattleEditSettingAsset::maxFov);
  type.Field("xBoundary", &BattleEditSettingAsset::xBoundary);
  type.Field("yBoundary", &BattleEditSettingAsset::yBoundary);
}

}  // namespace kq
