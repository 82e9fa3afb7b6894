/*
 * Tries out effects on figures: fading copies of a mesh, skins switched by name, and a timeline
 * skill started once. Each call of CreateEffect makes two shadows that run on their own and clean
 * up when their tween ends, so calls may overlap. SkeloSkin keeps two separate indices, one for
 * the two figures that switch together and one for the custom figure.
 */
#include "render/dev/figure_tryouts.h"

#include "engine/gfx/renderer.h"
#include "engine/tween/motions.h"
#include "render/dev/describe_dev.h"

namespace kq {

void SkeloEffectTest::CreateEffect() {
  KQ_PATCHABLE(void, this);
  CreateShadow(color);
  CreateShadow(color2);
}

void SkeloEffectTest::CreateShadow(Color shadowColor) {
  KQ_PATCHABLE(void, this, shadowColor);
  // The shadow takes its texture and depth settings from this material, so an object without one
  // falls back to the default.
  const Ref<Material>& shared = Object().GetComponent<Renderer>()->SharedMaterial();
  const Material& original = shared ? *shared : Material::Default();
  // The copy keeps the shape of this moment, even if the figure's own mesh changes afterwards.
  const Ref<Mesh> mesh = Object().GetComponent<MeshFilter>()->mesh->Copy();
  const Ref<Material> material = Make<Material>(Shader::Find("_Z81/Other/UnitShadowEffect"));
  material->SetMainTexture(original.MainTexture());
  material->SetColor("_Color", shadowColor);
  for (const char* name : {"_DepthAngle", "_ZTEST"}) material->SetFloat(name, original.GetFloat(name));

  const Ref<SceneObject> shadow = SceneObject::Create("Shadow", GetTransform());
  // A small step off the figure's plane keeps the two surfaces from lying at the same depth.
  shadow->GetTransform().SetLocalPosition({0, 0, -0.01f});
  shadow->AddComponent<MeshFilter>()->mesh = mesh;
  shadow->AddComponent<MeshRenderer>()->SetSharedMaterial(material);

  const auto getColor = [](Material& faded) { return faded.GetColor("_Color"); };
  const auto setColor = [](Material& faded, Color value) { faded.SetColor("_Color", value); };
  const Shake shake{.strength = Vector3::One() * Scale, .vibrato = 50, .randomness = 90, .fadeOut = true};
  // Runs whether the sequence completes or is killed. The mesh and the material were made for this
  // shadow alone, so they are destroyed with it.
  const Action<> end = [shadow, mesh, material] {
    Destroy(shadow);
    Destroy(mesh);
    Destroy(material);
  };
  // Only the alpha falls, from 0.5 to 0 with the default colours, while the shake dies down over
  // the same lifeTime.
  Sequence::Create(shadow)
      ->Then(TweenProperty(material, getColor, setColor, shadowColor.WithAlpha(0), lifeTime))
      ->Alongside(TweenShakePosition(shadow->GetTransform(), shake, lifeTime))
      ->WhenComplete(end)
      ->WhenKilled(end);
}

void SkeloSkin::OnStart() {
  KQ_PATCHABLE(void, this);
  // Replaces whatever the fields held before, so the first switch goes to index 1: "goblingirl" or
  // "hot".
  skinIndex = skinIndexCustom = 0;
}

void SkeloSkin::ChangeSkin() {
  KQ_PATCHABLE(void, this);
  skinIndex = skinIndex == 0 ? 1 : 0;
  const char* skin = skinIndex == 1 ? "goblingirl" : "goblin";
  skeletonAnimation->SetSkin(skin);
  skeletonKinemo->SetSkin(skin);
}

void SkeloSkin::ChangeSkinCustom() {
  KQ_PATCHABLE(void, this);
  skinIndexCustom = skinIndexCustom == 0 ? 1 : 0;
  skeletonAnimationCustom->SetSkin(skinIndexCustom == 1 ? "hot" : "default");
  // Comes after SetSkin, so that the slots are reset with the new skin in place.
  skeletonAnimationCustom->ResetSlots();
}

void TimelineSkillTest::OnStart() {
  KQ_PATCHABLE(void, this);
  timelineSkill->Play(skeletonDataAsset);
}

KQ_DESCRIBE(SkeloEffectTest) {
  DescribeDevComponent(type);
  type.Field("lifeTime", &SkeloEffectTest::lifeTime);
  type.Field("Scale", &SkeloEffectTest::Scale);
  type.Field("color", &SkeloEffectTest::color);
  type.Field("color2", &SkeloEffectTest::color2);
  type.Method("CreateEffect", &SkeloEffectTest::CreateEffect);
}

KQ_DESCRIBE(SkeloSkin) {
  DescribeDevComponent(type);
  type.Field("skeletonAnimation", &SkeloSkin::skeletonAnimation);
  type.Field("skeletonAnimationCustom", &SkeloSkin::skeletonAnimationCustom);
  type.Field("skeletonKinemo", &SkeloSkin::skeletonKinemo);
  type.Field("skinIndex", &SkeloSkin::skinIndex);
  type.Field("skinIndexCustom", &SkeloSkin::skinIndexCustom);
  type.Method("ChangeSkin", &SkeloSkin::ChangeSkin);
  type.Method("ChangeSkinCustom", &SkeloSkin::ChangeSkinCustom);
}

KQ_DESCRIBE(TimelineSkillTest) {
  DescribeDevComponent(type);
  type.Field("timelineSkill", &TimelineSkillTest::timelineSkill);
  type.Field("skeletonDataAsset", &TimelineSkillTest::skeletonDataAsset);
}

}  // namespace kq
