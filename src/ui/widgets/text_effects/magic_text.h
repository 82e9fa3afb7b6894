#pragma once

#include "engine/base/math/curve.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/text_effects/magic_text_utils.h"

namespace kq {

/// Animates the text on its object character by character, in up to three stages: 1 fades in, 2 displays and
/// 3 fades out. Before them it may bend the text. Rich-text tags take no time.
///
/// magic_text.cpp holds the clock and the stages, and magic_text_mesh.cpp what they do to the quads.
class MagicText : public MeshEffect {
 public:
  enum class Layout { Normal, Circle, Italic, Perspective };
  enum class Type { Normal, Jump, Rotate, Scale, Color, Stretch };
  enum class Stage { Layout, Fadein, Display, Fadeout, End };
  enum class OrderType { Normal, Random, Back };
  using CallBackFinished = Callback<"MagicText.CallBackFinished", void()>;

  /// The sample of a character that has not started while the text fades.
  static constexpr float INVALID = 2147483648.0f;
  static constexpr float CURVE_MIN_TIME = 0;
  static constexpr float CURVE_MAX_TIME = 1;
  static constexpr std::string_view REGEX_TAGS = MagicTextUtils::REGEX_TAGS;

  /// Goes on from where it is.
  Ref<MagicText> Play();
  void Stop();
  void Pause();
  void Replay();
  /// Sets the text, and replays.
  Ref<MagicText> Refresh(const std::string& content);
  /// Enters stage 3 at once.
  void Fadeout();
  /// The next rebuild lays the text out again, and the stages begin anew.
  void Relayout();
  bool IsPlaying() const;

  /// For the end of the last stage. The callback may play again.
  void OnFinished(CallBackFinished finished);
  void ClearCallBackFinished();
  /// For each new pass of a looping stage.
  void OnFinishedForOnceLoop(CallBackFinished finished);
  void ClearCallBackFinishedForOnceLoop();

  /// False, with an error logged, for a curve that reaches outside the times 0 to 1.
  bool CheckCurveInStage1();
  bool CheckCurveInStage2();
  bool CheckCurveInStage3();

  /// The vertices 0 to len - 1, with the quads that are no tags shuffled. `validLen` counts their vertices.
  std::vector<int> GetRandomOrder(int len, int validLen);

  void ModifyMesh(MeshBuilder& mesh) override;

  /// Without it the text is only laid out.
  bool enableAnim = false;
  bool unscaledTime = false;
  bool playOnAwake = true;
  float awakeDelay = 0;
  /// Whether the stages begin again after the last.
  bool loop_0 = false;
  float loopInterval_0 = 5;

  // Play reads the numbers among these.
  Layout layout = Layout::Normal;
  float radius = 200;
  /// Degrees from one character to the next on the circle.
  float angle = 10;
  float italicFactor = 0;
  /// x spreads the lower corners; y leans the upper ones towards or away from the middle.
  Vector2 perspectiveFactor;
  float strethFactor = 0;

  // Which stages take place.
  bool fadein_1 = false, stage_2 = false, stage_3 = false;
  /// Of every fade.
  Curve alphaCurve_1{{{0, 0}, {1, 1}}};
  float waitForStageSwitch_2 = 0, waitForStageSwitch_3 = 0;
  /// Enters stage 3 that long after Play and the awake delay, even while an earlier stage loops.
  bool forceFadeoutDelay_3 = false;
  float forceFadeoutTime_3 = 0;

  // One of each for each stage.
  Type type_1 = Type::Normal, type_2 = Type::Normal, type_3 = Type::Normal;
  /// From time 0 to 1.
  Curve animCurve_1, animCurve_2, animCurve_3;
  /// Curves a second.
  float perTextSpeed_1 = 2, perTextSpeed_2 = 2, perTextSpeed_3 = 3;
  /// Seconds from one character's start to the next one's.
  float perTextInterval_1 = 0.3f, perTextInterval_2 = 0.3f, perTextInterval_3 = 0.3f;
  bool loop_1 = false, loop_2 = false, loop_3 = false;
  float loopInterval_1 = 5, loopInterval_2 = 5, loopInterval_3 = 5;
  bool isRandomForLoopInterval_1 = false, isRandomForLoopInterval_2 = false,
       isRandomForLoopInterval_3 = false;
  float randomRangeForLoopInterval_1 = 0, randomRangeForLoopInterval_2 = 0, randomRangeForLoopInterval_3 = 0;
  /// The reach of the motion.
  float animFactor_1 = 30, animFactor_2 = 30, animFactor_3 = 30;
  Color textColor_1 = Color::Red(), textColor_2 = Color::Red(), textColor_3 = Color::Red();
  /// Whether characters slide in from the offset, or out to it.
  bool openPosOffset_1 = false, openPosOffset_2 = false, openPosOffset_3 = false;
  Vector2 posOffset_1, posOffset_2, posOffset_3;
  OrderType order_1 = OrderType::Normal, order_2 = OrderType::Normal, order_3 = OrderType::Normal;

 private:
  /// Those of the present stage, as they were when it began.
  struct StageSettings {
    Type type = Type::Normal;
    Curve animCurve;
    float perTextSpeed = 0;
    float perTextInterval = 0;
    bool loop = false;
    float loopInterval = 0;
    bool isRandomForLoopInterval = false;
    float randomRangeForLoopInterval = 0;
    float animFactor = 0;
    Color textColor;
    bool openPosOffset = false;
    Vector2 posOffset;
    OrderType order = OrderType::Normal;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  bool CheckOneCurve(const Curve& curve, Type type);
  bool IsEnabled(Stage stage) const;
  Stage GetNextStage() const;
  void PrepareSwitch();
  void SwitchStage();
  void RestartPass();
  void EndPass();
  void AdvanceClock(float seconds);

  void ClearRecords();
  void FindTags(int characters);
  void Record(std::span<const UiVertex> vertices);
  void LayOut(MeshBuilder& mesh);
  void BendToCircle(MeshBuilder& mesh) const;
  /// How many places left of the middle a character stands.
  float Spread(int character) const;
  /// Its place in the order of starting.
  int RankOf(int character) const;
  /// How far along its curve a character of that rank is: below 0 before its start, from 1 on after its end.
  float Progress(int rank) const;
  float SampleFromAnimCurve(float progress) const;
  float SampleAlpha(float progress) const;
  Vector2 Slide(float progress) const;
  void Animate(UiVertex& vertex, int index, float sample, float progress) const;

  Ref<Text> _text;
  CallBackFinished _onFinished;
  CallBackFinished _onFinishedForOnceLoop;

  StageSettings _now;
  Stage _curStage = Stage::Layout;
  Stage _nextStage = Stage::Layout;
  bool _stageSwiching = false;
  float _waitForStageSwitch = 0;
  float _tickForSwitch = 0;
  /// The first character's progress in this pass.
  float _x = 0;
  float _tickForLoopWait = 0;
  float _tickForShowTime = 0;
  float _randomForLoopInterval = 0;
  bool _isPlaying = false;
  bool _isFadeIn = false;
  bool _isFadeout = false;
  bool _onceEnd = false;
  bool _forceFadeout = false;

  float _radius = 0;
  float _angle = 0;
  float _italicFactor = 0;
  Vector2 _perspectiveFactor;
  float _strethFactor = 0;
  Color _originColor;

  // The records, which are taken once for each layout.
  std::vector<Vector3> _verticesOriPos;
  std::vector<Vector3> _verticleYDir;
  std::vector<Vector3> _centerPos;
  std::vector<int> _randomOrderList;
  /// The characters that are no tags, and for each character how many of those stand before it.
  std::vector<int> _letters;
  std::vector<int> _lettersBefore;
  /// Of the text's arrangement that they were taken from.
  std::uint64_t _recordedVersion = 0;
};

}  // namespace kq
