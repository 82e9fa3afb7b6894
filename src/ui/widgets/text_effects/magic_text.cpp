/*
 * Runs the clock and the stages of the text animation. While playing, a frame either counts the
 * wait before the next stage or moves `_x`, the progress of the first character, and asks for a
 * new mesh. The mesh rebuild answers back: it starts the first wait through PrepareSwitch once the
 * text is laid out, and calls EndPass when the last character is done. SwitchStage then copies the
 * settings of the new stage into `_now`, which the rebuild reads. Stop goes back to the layout
 * stage, while Play alone carries on from the present one.
 */
#include "ui/widgets/text_effects/magic_text.h"

#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/base/math/random.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas/canvas.h"

namespace kq {

void MagicText::OnEnable() {
  KQ_PATCHABLE(void, this);
  MeshEffect::OnEnable();
  // What never stops changing gets a mesh of its own.
  const bool loops = loop_0 || (loop_1 && fadein_1) || (loop_2 && stage_2) || (loop_3 && stage_3);
  if (enableAnim && loops) Object().GetOrAddComponent<Canvas>();
  _text = Object().GetComponent<Text>();
  // Makes the next rebuild lay the text out and choose the first stage.
  _curStage = Stage::Layout;
  if (playOnAwake) Play();
}

void MagicText::OnDisable() {
  KQ_PATCHABLE(void, this);
  Stop();
}

Ref<MagicText> MagicText::Play() {
  KQ_PATCHABLE(Ref<MagicText>, this);
  // Color blends start from this color, so a color given to the Text later counts only after
  // another Play.
  _originColor = Object().GetComponent<Text>()->GetColor();
  _isFadeIn = fadein_1 && enableAnim;
  _isFadeout = false;
  _isPlaying = true;
  _onceEnd = false;
  // The time until a forced fade-out starts again with each Play, even one that only ends a pause.
  _tickForShowTime = 0;
  _radius = radius;
  _angle = angle;
  _italicFactor = italicFactor;
  _perspectiveFactor = perspectiveFactor;
  _strethFactor = strethFactor;
  _forceFadeout = forceFadeoutDelay_3;
  MarkMeshDirty();
  return this;
}

void MagicText::Stop() {
  KQ_PATCHABLE(void, this);
  // With the offset switched off in `_now`, Slide yields nothing, so a stopped text rests in its
  // laid-out place.
  _isFadeIn = _isFadeout = _isPlaying = _stageSwiching = _now.openPosOffset = false;
  _x = 0;
  ClearRecords();
  MarkMeshDirty();
}

void MagicText::Pause() {
  KQ_PATCHABLE(void, this);
  _isPlaying = false;
}

void MagicText::Replay() {
  KQ_PATCHABLE(void, this);
  // Play does not rewind `_x` or the stage, so Stop has to come first.
  Stop();
  Play();
}

Ref<MagicText> MagicText::Refresh(const std::string& content) {
  KQ_PATCHABLE(Ref<MagicText>, this, content);
  Object().GetComponent<Text>()->SetText(content);
  Replay();
  return this;
}

void MagicText::Fadeout() {
  KQ_PATCHABLE(void, this);
  // Skips the wait: SwitchStage also clears `_stageSwiching`, which drops a switch that was still
  // pending.
  _nextStage = Stage::Fadeout;
  SwitchStage();
}

void MagicText::Relayout() {
  KQ_PATCHABLE(void, this);
  // Requests no rebuild itself; the new layout comes with whichever rebuild is next.
  ClearRecords();
}

bool MagicText::IsPlaying() const {
  KQ_PATCHABLE(bool, this);
  // Stays true through the waits between stages and passes. With enableAnim off, only Pause and
  // Stop end it.
  return _isPlaying;
}

void MagicText::OnFinished(CallBackFinished finished) {
  KQ_PATCHABLE(void, this, finished);
  _onFinished = std::move(finished);
}

void MagicText::ClearCallBackFinished() {
  KQ_PATCHABLE(void, this);
  _onFinished = nullptr;
}

void MagicText::OnFinishedForOnceLoop(CallBackFinished finished) {
  KQ_PATCHABLE(void, this, finished);
  _onFinishedForOnceLoop = std::move(finished);
}

void MagicText::ClearCallBackFinishedForOnceLoop() {
  KQ_PATCHABLE(void, this);
  _onFinishedForOnceLoop = nullptr;
}

bool MagicText::CheckCurveInStage1() {
  KQ_PATCHABLE(bool, this);
  return CheckOneCurve(animCurve_1, type_1);
}

bool MagicText::CheckCurveInStage2() {
  KQ_PATCHABLE(bool, this);
  return CheckOneCurve(animCurve_2, type_2);
}

bool MagicText::CheckCurveInStage3() {
  KQ_PATCHABLE(bool, this);
  return CheckOneCurve(animCurve_3, type_3);
}

bool MagicText::CheckOneCurve(const Curve& curve, Type type) {
  KQ_PATCHABLE(bool, this, curve, type);
  // An empty list has no first or last key to look at.
  if (curve.Keys().empty()) return true;
  // Only the outermost keys are tested, which relies on keys sorted by time. The tolerance lets
  // 1.005 pass and rejects 1.02.
  if (const float last = curve.Keys().back().time; last > CURVE_MAX_TIME + 0.01f) {
    Log::Error("曲线参数 curve 的横坐标最大值不能超过1,时间可以配合 speed 参数控制. 当前值:" +
               TextOfReal(last));
    return false;
  }
  if (const float first = curve.Keys().front().time; first < CURVE_MIN_TIME - 0.01f) {
    Log::Error("曲线参数 curve 的横坐标最小值不能超过0. 当前值:" + TextOfReal(first));
    return false;
  }
  return true;
}

bool MagicText::IsEnabled(Stage stage) const {
  KQ_PATCHABLE(bool, this, stage);
  return (stage == Stage::Fadein && fadein_1) || (stage == Stage::Display && stage_2) ||
         (stage == Stage::Fadeout && stage_3);
}

MagicText::Stage MagicText::GetNextStage() const {
  KQ_PATCHABLE(Stage, this);
  if (!enableAnim) return Stage::End;
  // Looks first for an enabled stage after the present one, then, if loop_0 is set, from the
  // beginning. With only stage 2 enabled, Display is followed by Display when looping and by End
  // otherwise, as no stage is greater than End.
  for (const Stage after : {_curStage, loop_0 ? Stage::Layout : Stage::End}) {
    for (const Stage stage : {Stage::Fadein, Stage::Display, Stage::Fadeout}) {
      if (stage > after && IsEnabled(stage)) return stage;
    }
  }
  return Stage::End;
}

void MagicText::PrepareSwitch() {
  KQ_PATCHABLE(void, this);
  if (_curStage == Stage::Fadeout) {
    _isFadeIn = enableAnim && fadein_1;
    _isFadeout = false;
  }
  // Each call begins the wait from zero.
  _tickForSwitch = 0;
  _nextStage = GetNextStage();
  // `_stageSwiching` stays false here, which lets AdvanceClock see the ended pass and finish.
  if (_nextStage == Stage::End) return;
  if (_nextStage == Stage::Fadein) _waitForStageSwitch = awakeDelay;
  if (_nextStage == Stage::Display) _waitForStageSwitch = waitForStageSwitch_2;
  if (_nextStage == Stage::Fadeout) _waitForStageSwitch = waitForStageSwitch_3;
  // Comes last because it overrides the wait chosen above: after stage 3 the pause between rounds
  // counts instead.
  if (_curStage == Stage::Fadeout) _waitForStageSwitch = loopInterval_0 + _randomForLoopInterval;
  _stageSwiching = true;
}

void MagicText::SwitchStage() {
  KQ_PATCHABLE(void, this);
  _curStage = _nextStage;
  if (_curStage == Stage::Fadein) {
    // The values are matched by position, so their order must follow the members of StageSettings
    // in all three branches.
    _now = {type_1,
            animCurve_1,
            perTextSpeed_1,
            perTextInterval_1,
            loop_1,
            loopInterval_1,
            isRandomForLoopInterval_1,
            randomRangeForLoopInterval_1,
            animFactor_1,
            textColor_1,
            openPosOffset_1,
            posOffset_1,
            order_1};
  } else if (_curStage == Stage::Display) {
    _now = {type_2,
            animCurve_2,
            perTextSpeed_2,
            perTextInterval_2,
            loop_2,
            loopInterval_2,
            isRandomForLoopInterval_2,
            randomRangeForLoopInterval_2,
            animFactor_2,
            textColor_2,
            openPosOffset_2,
            posOffset_2,
            order_2};
    _isFadeIn = false;
  } else {
    _now = {type_3,
            animCurve_3,
            perTextSpeed_3,
            perTextInterval_3,
            loop_3,
            loopInterval_3,
            isRandomForLoopInterval_3,
            randomRangeForLoopInterval_3,
            animFactor_3,
            textColor_3,
            openPosOffset_3,
            posOffset_3,
            order_3};
    _isFadeout = true;
  }
  _stageSwiching = false;
  // The characters of the new stage are timed from `_x` = 0, whatever the stage before had
  // reached.
  RestartPass();
}

void MagicText::RestartPass() {
  KQ_PATCHABLE(void, this);
  _onceEnd = false;
  _tickForLoopWait = 0;
  _x = 0;
}

void MagicText::EndPass() {
  KQ_PATCHABLE(void, this);
  // Keeps ModifyMesh from ending the same pass again at the next rebuild.
  _onceEnd = true;
  if (!_now.loop) PrepareSwitch();
  // Shifts the wait either way: an interval of 5 with a range of 1 gives 4 to 6 seconds.
  if (_now.isRandomForLoopInterval)
    _randomForLoopInterval = Random::Range(-_now.randomRangeForLoopInterval, _now.randomRangeForLoopInterval);
}

void MagicText::OnFrame() {
  KQ_PATCHABLE(void, this);
  if (!_isPlaying) return;
  const float seconds = unscaledTime ? Time::UnscaledDelta() : Time::Delta();
  if (_forceFadeout && stage_3) {
    _tickForShowTime += seconds;
    // Turns false once the time is up, so the forced fade-out fires once for each Play. With a
    // time of 3 and an awake delay of 1 that is the first frame at 4 seconds or later.
    _forceFadeout = _tickForShowTime < forceFadeoutTime_3 + awakeDelay;
    if (!_forceFadeout) Fadeout();
  }
  if (_stageSwiching) {
    _tickForSwitch += seconds;
    if (_tickForSwitch >= _waitForStageSwitch) SwitchStage();
  } else if (enableAnim) {
    AdvanceClock(seconds);
  }
}

void MagicText::AdvanceClock(float seconds) {
  KQ_PATCHABLE(void, this, seconds);
  // Reached only when no stage follows, since a pending switch keeps OnFrame from calling this
  // method.
  if (_onceEnd && !_now.loop) {
    // First, since the callback may play again.
    _isPlaying = _isFadeIn = false;
    return _onFinished();
  }
  if (_onceEnd) _tickForLoopWait += seconds;
  if (_onceEnd && _tickForLoopWait >= _now.loopInterval + _randomForLoopInterval) {
    // Rewinds before the callback, which therefore finds the new pass already begun.
    RestartPass();
    _onFinishedForOnceLoop();
  }
  // Measured in curves, not seconds: at speed 2, a frame of 0.1 seconds adds 0.2. It also grows
  // during the loop wait, until RestartPass resets it.
  _x += seconds * _now.perTextSpeed;
  MarkMeshDirty();
}

}  // namespace kq
