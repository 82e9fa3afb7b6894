/*
 * Registers the enums, fields and methods of MagicText under text names. An entry pairs a string
 * with an enumerator or a member pointer, so renaming a member in the header stops the build here,
 * while the string keeps its old spelling until it is changed by hand. A field added to the class
 * has no entry until one is written here.
 */
#include "engine/base/registry/describe.h"
#include "ui/widgets/text_effects/magic_text.h"

namespace kq {

KQ_DESCRIBE(MagicText::Layout) {
  using E = MagicText::Layout;
  type.Values(
      {{"Normal", E::Normal}, {"Circle", E::Circle}, {"Italic", E::Italic}, {"Perspective", E::Perspective}});
}

// A stage of type Normal has no curve motion, yet it takes its full time and can still fade or
// slide.
KQ_DESCRIBE(MagicText::Type) {
  using E = MagicText::Type;
  type.Values({{"Normal", E::Normal},
               {"Jump", E::Jump},
               {"Rotate", E::Rotate},
               {"Scale", E::Scale},
               {"Color", E::Color},
               {"Stretch", E::Stretch}});
}

// GetNextStage compares stages with `>`, so the enumerators must keep their declared order from
// Layout to End. The order of the entries here plays no part in that.
KQ_DESCRIBE(MagicText::Stage) {
  using E = MagicText::Stage;
  type.Values({{"Layout", E::Layout},
               {"Fadein", E::Fadein},
               {"Display", E::Display},
               {"Fadeout", E::Fadeout},
               {"End", E::End}});
}

// Back starts with the last letter. Random keeps one shuffle until the text is laid out again.
KQ_DESCRIBE(MagicText::OrderType) {
  using E = MagicText::OrderType;
  type.Values({{"Normal", E::Normal}, {"Random", E::Random}, {"Back", E::Back}});
}

KQ_DESCRIBE(MagicText) {
  type.Base<MeshEffect>();
  type.Field("enableAnim", &MagicText::enableAnim);
  type.Field("unscaledTime", &MagicText::unscaledTime);
  type.Field("playOnAwake", &MagicText::playOnAwake);
  type.Field("awakeDelay", &MagicText::awakeDelay);
  type.Field("loop_0", &MagicText::loop_0);
  // Counts only on leaving stage 3, where PrepareSwitch puts it in place of the next stage's own
  // wait.
  type.Field("loopInterval_0", &MagicText::loopInterval_0);
  // Read directly at each layout, whereas the numbers from radius to strethFactor are used through
  // copies taken by Play. A new radius therefore shows after Replay, which takes the copies and
  // lays out again.
  type.Field("layout", &MagicText::layout);
  type.Field("radius", &MagicText::radius);
  type.Field("angle", &MagicText::angle);
  type.Field("italicFactor", &MagicText::italicFactor);
  type.Field("perspectiveFactor", &MagicText::perspectiveFactor);
  type.Field("strethFactor", &MagicText::strethFactor);
  type.Field("fadein_1", &MagicText::fadein_1);
  type.Field("stage_2", &MagicText::stage_2);
  type.Field("stage_3", &MagicText::stage_3);
  // Stage 3 uses 1 minus its value: a quarter of the way along the default curve, a letter fading
  // out has an alpha of 0.75.
  type.Field("alphaCurve_1", &MagicText::alphaCurve_1);
  type.Field("waitForStageSwitch_2", &MagicText::waitForStageSwitch_2);
  type.Field("waitForStageSwitch_3", &MagicText::waitForStageSwitch_3);
  // Has no effect unless stage_3 is set too.
  type.Field("forceFadeoutDelay_3", &MagicText::forceFadeoutDelay_3);
  type.Field("forceFadeoutTime_3", &MagicText::forceFadeoutTime_3);
  // From here to order_3 SwitchStage copies the fields, so a change reaches a running stage only
  // when that stage begins again.
  type.Field("type_1", &MagicText::type_1);
  type.Field("type_2", &MagicText::type_2);
  type.Field("type_3", &MagicText::type_3);
  type.Field("animCurve_1", &MagicText::animCurve_1);
  type.Field("animCurve_2", &MagicText::animCurve_2);
  type.Field("animCurve_3", &MagicText::animCurve_3);
  // One letter takes 1 / speed seconds. At speed 2 and an interval of 0.3, the last of ten letters
  // starts after 2.7 seconds and ends after 3.2.
  type.Field("perTextSpeed_1", &MagicText::perTextSpeed_1);
  type.Field("perTextSpeed_2", &MagicText::perTextSpeed_2);
  type.Field("perTextSpeed_3", &MagicText::perTextSpeed_3);
  type.Field("perTextInterval_1", &MagicText::perTextInterval_1);
  type.Field("perTextInterval_2", &MagicText::perTextInterval_2);
  type.Field("perTextInterval_3", &MagicText::perTextInterval_3);
  type.Field("loop_1", &MagicText::loop_1);
  type.Field("loop_2", &MagicText::loop_2);
  type.Field("loop_3", &MagicText::loop_3);
  type.Field("loopInterval_1", &MagicText::loopInterval_1);
  type.Field("loopInterval_2", &MagicText::loopInterval_2);
  type.Field("loopInterval_3", &MagicText::loopInterval_3);
  type.Field("isRandomForLoopInterval_1", &MagicText::isRandomForLoopInterval_1);
  type.Field("isRandomForLoopInterval_2", &MagicText::isRandomForLoopInterval_2);
  type.Field("isRandomForLoopInterval_3", &MagicText::isRandomForLoopInterval_3);
  type.Field("randomRangeForLoopInterval_1", &MagicText::randomRangeForLoopInterval_1);
  type.Field("randomRangeForLoopInterval_2", &MagicText::randomRangeForLoopInterval_2);
  type.Field("randomRangeForLoopInterval_3", &MagicText::randomRangeForLoopInterval_3);
  // The type decides what it measures: a distance for Jump and Stretch, a size factor for Scale.
  // Rotate and Color do not depend on it.
  type.Field("animFactor_1", &MagicText::animFactor_1);
  type.Field("animFactor_2", &MagicText::animFactor_2);
  type.Field("animFactor_3", &MagicText::animFactor_3);
  type.Field("textColor_1", &MagicText::textColor_1);
  type.Field("textColor_2", &MagicText::textColor_2);
  type.Field("textColor_3", &MagicText::textColor_3);
  // Without effect for type Color, whose branch in Animate returns before the slide is added.
  type.Field("openPosOffset_1", &MagicText::openPosOffset_1);
  type.Field("openPosOffset_2", &MagicText::openPosOffset_2);
  type.Field("openPosOffset_3", &MagicText::openPosOffset_3);
  type.Field("posOffset_1", &MagicText::posOffset_1);
  type.Field("posOffset_2", &MagicText::posOffset_2);
  type.Field("posOffset_3", &MagicText::posOffset_3);
  type.Field("order_1", &MagicText::order_1);
  type.Field("order_2", &MagicText::order_2);
  type.Field("order_3", &MagicText::order_3);
  type.Property("IsPlaying", &MagicText::IsPlaying);
  type.Method("Play", &MagicText::Play);
  type.Method("Stop", &MagicText::Stop);
  type.Method("Pause", &MagicText::Pause);
  type.Method("Replay", &MagicText::Replay);
  type.Method("Refresh", &MagicText::Refresh, {"content"});
  type.Method("Fadeout", &MagicText::Fadeout);
  type.Method("Relayout", &MagicText::Relayout);
  type.Method("OnFinished", &MagicText::OnFinished, {"finished"});
  type.Method("ClearCallBackFinished", &MagicText::ClearCallBackFinished);
  type.Method("OnFinishedForOnceLoop", &MagicText::OnFinishedForOnceLoop, {"finished"});
  type.Method("ClearCallBackFinishedForOnceLoop", &MagicText::ClearCallBackFinishedForOnceLoop);
  // Play does not run these checks, so a caller who wants them must ask.
  type.Method("CheckCurveInStage1", &MagicText::CheckCurveInStage1);
  type.Method("CheckCurveInStage2", &MagicText::CheckCurveInStage2);
  type.Method("CheckCurveInStage3", &MagicText::CheckCurveInStage3);
  // Both arguments count vertices, four to a character.
  type.Method("GetRandomOrder", &MagicText::GetRandomOrder, {"len", "validLen"});
}

}  // namespace kq
