/*
 * Measures frame rate, draw throughput and overdraw. The first two divide a count by the time it
 * took, one over a short window, the other by drawing until a time budget is spent. OverdrawTest
 * swaps the shaders of its cameras. AverageOverDrawStatistics grabs the screen on a timer, while
 * its CountFrame works on a texture that the caller hands in.
 */
#include "render/dev/meters.h"

#include <numeric>

#include "core/text/text_form.h"
#include "engine/base/log.h"
#include "engine/gfx/command_buffer.h"
#include "engine/gfx/compute.h"
#include "engine/gfx/screen.h"
#include "engine/platform/clock.h"
#include "engine/scene/game_time.h"
#include "engine/ui/text/text.h"
#include "render/dev/describe_dev.h"

namespace kq {
namespace {

/// An asset for the rest of this frame.
template <class T, class... A>
T& Scratch(A&&... arguments) {
  const Ref<T> asset = Make<T>(std::forward<A>(arguments)...);
  // Destruction is queued, so the asset stays usable after the return, but the reference must not
  // be kept beyond the frame.
  Destroy(asset);
  return *asset;
}

}  // namespace

void FPS_T::OnStart() {
  KQ_PATCHABLE(void, this);
  label = Object().GetComponent<Text>();
  if (!label) throw Error("not find label");
}

void FPS_T::OnFrame() {
  KQ_PATCHABLE(void, this);
  ++frameCount;
  timePassed += Time::UnscaledDelta();
  if (timePassed <= fpsInterval || !label) return;
  // Both counters are read and cleared together, so the next window starts empty: 31 frames in
  // 0.62 seconds show 50.0, in green. Unscaled time keeps slow motion from changing the rate.
  const float rate = static_cast<float>(std::exchange(frameCount, 0)) / std::exchange(timePassed, 0);
  label->SetText(fmt::format("FPS: {:.1f}", rate));
  label->SetColor(rate >= 40 ? Color::Green() : rate >= 24 ? Color::Yellow() : Color::Red());
}

void GPUPerformanceScore::OnEnable() {
  KQ_PATCHABLE(void, this);
  if (const Ref<Camera> camera = Object().GetComponent<Camera>())
    _rendered = camera->Rendered().Subscribe({this, &GPUPerformanceScore::OnRendered});
}

void GPUPerformanceScore::OnDisable() {
  KQ_PATCHABLE(void, this);
  _rendered.Cancel();
}

// The first rendered frame draws once, untimed, and stores the transform that DrawOnce needs.
// SampleFrame then runs until it sets Done, and the render after that removes the component.
void GPUPerformanceScore::OnRendered() {
  KQ_PATCHABLE(void, this);
  if (_state == State::Done) return Destroy(this);
  if (_state == State::Sampling) return SampleFrame();
  _state = State::Sampling;
  _ts = GetTransform();
  DrawOnce();
}

void GPUPerformanceScore::SampleFrame() {
  KQ_PATCHABLE(void, this);
  constexpr int kMostDraws = 100000;
  const double start = Clock::Current().Monotonic();
  std::int64_t milliseconds = 0;
  // Milliseconds are cut to whole numbers, so the loop goes on until 17 have passed; the cap ends
  // it if the clock hardly moves.
  for (int draws = 0; draws < kMostDraws && milliseconds <= MAX_COST_PER_FRAME; ++draws) {
    DrawOnce();
    ++_totalDrawTimes;
    milliseconds = static_cast<std::int64_t>((Clock::Current().Monotonic() - start) * 1000);
  }
  _totalDrawMilliseconds += milliseconds;
  // The totals cover all samples so far: 340 draws in 17 ms make 20. The floor of 1 prevents a
  // division by zero when the draws took less than a millisecond.
  score = static_cast<float>(_totalDrawTimes) /
          static_cast<float>(std::max<std::int64_t>(_totalDrawMilliseconds, 1));

  // Counts before it compares, so the eleventh sample is the last.
  if (++_frameCount <= SAMPLE_FRAME_COUNT) return;
  _state = State::Done;
  Log::Error("{}   {}", TextOfReal(score), _totalDrawTimes);
}

void GPUPerformanceScore::DrawOnce() {
  KQ_PATCHABLE(void, this);
  auto& buffer = Scratch<CommandBuffer>();
  buffer.DrawMesh(mesh, Matrix4::Compose(_ts->Position() + _ts->Forward() * 10, {}, Vector3::One()), mat);
  buffer.Run();
}

void OverdrawTest::OnStart() {
  KQ_PATCHABLE(void, this);
  Log::Error("start");
  _cameras = Object().GetComponentsInChildren<Camera>();
}

void OverdrawTest::OnFrame() {
  KQ_PATCHABLE(void, this);
  // The cameras are gathered once, at the start; those destroyed since must go before the loops
  // call them.
  std::erase_if(_cameras, [](const Ref<Camera>& camera) { return !camera; });
  if (std::exchange(open, false)) {
    Log::Error("open");
    for (const Ref<Camera>& camera : _cameras) camera->ReplaceShaders(overdraw, "RenderType");
  }
  // Comes after open, so with both set in one frame the shaders end up restored.
  if (std::exchange(close, false)) {
    for (const Ref<Camera>& camera : _cameras) camera->RestoreShaders();
  }
}

void AverageOverDrawStatistics::Init() {
  KQ_PATCHABLE(void, this);
  // A full interval lets the next OnFrame pass its check at once.
  _tick = INTERVAL;
}

void AverageOverDrawStatistics::OnFrame() {
  KQ_PATCHABLE(void, this);
  _tick += Time::UnscaledDelta();
  if (_tick < INTERVAL) return;
  _tick = 0;
  DO2();
}

void AverageOverDrawStatistics::DO(Action<> finishCB) {
  KQ_PATCHABLE(void, this, finishCB);
  StartRoutine(Grab(std::move(finishCB)));
}

void AverageOverDrawStatistics::DO2() {
  KQ_PATCHABLE(void, this);
  DO(nullptr);
}

Routine AverageOverDrawStatistics::Grab(Action<> finishCB) {
  KQ_PATCHABLE_ROUTINE(this, finishCB);
  // The picture is complete only at the end of the frame, so the capture waits for it.
  co_await EndOfFrame{};
  const Ref<Texture> screen = Screen::Capture();
  // This too is queued, so Reduce can still read the texture.
  Destroy(screen);
  Destroy(Reduce(screen));
  finishCB();
}

Ref<Texture> AverageOverDrawStatistics::Reduce(const Ref<Texture>& source) {
  KQ_PATCHABLE(Ref<Texture>, source);
  // Whole division drops the rest: 1920 x 1080 becomes 120 x 67.
  const Ref<RenderTexture> small = RenderTexture::Borrow(source->Width() / 16, source->Height() / 16, true);
  // Runs when the function leaves, after ReadBack has made the result from the borrowed texture.
  const ScopeExit giveBack([&] { RenderTexture::GiveBack(small); });
  auto& buffer = Scratch<CommandBuffer>();
  buffer.Blit(source, small, Scratch<Material>(Shader::Find("_TEST/Sc")));
  buffer.Run();
  return small->ReadBack();
}

void AverageOverDrawStatistics::CountFrame(const Ref<Texture>& texture, const Ref<Shader>& computeShader) {
  KQ_PATCHABLE(void, this, texture, computeShader);
  auto& inputs = Scratch<Material>(computeShader);
  inputs.SetTexture("inputTexture", texture);
  inputs.SetFloat("XSize", texture->Size().x);
  auto& output = Scratch<IntBuffer>(texture->Width() * texture->Height());
  RunKernel(inputs, "CSMain", "Output", output, {texture->Width() / 8, texture->Height() / 8, 1});

  const std::vector<int> counts = output.Read();
  // The 0.0 makes the sum a double, so large counts cannot overflow an int. A mean of 7 shows
  // yellow; exactly 10 is still yellow, and exactly 5 is green.
  const double average = std::accumulate(counts.begin(), counts.end(), 0.0) / output.Count();
  text->SetText(fmt::format("OverDraw:{:.1f}", average));
  text->SetColor(average > BAD ? Color::Red() : average > NORMAL ? Color::Yellow() : Color::Green());
}

KQ_DESCRIBE(FPS_T) {
  DescribeDevComponent(type);
  type.Field("fpsInterval", &FPS_T::fpsInterval);
}

KQ_DESCRIBE(GPUPerformanceScore) {
  DescribeDevComponent(type);
  type.Field("mesh", &GPUPerformanceScore::mesh);
  type.Field("mat", &GPUPerformanceScore::mat);
}

KQ_DESCRIBE(OverdrawTest) {
  DescribeDevComponent(type);
  type.Field("overdraw", &OverdrawTest::overdraw);
  type.Field("open", &OverdrawTest::open);
  type.Field("close", &OverdrawTest::close);
}

KQ_DESCRIBE(AverageOverDrawStatistics) {
  DescribeDevComponent(type);
  type.Field("text", &AverageOverDrawStatistics::text);
  type.Method("Init", &AverageOverDrawStatistics::Init);
  type.Method("DO", &AverageOverDrawStatistics::DO, {"finishCB"});
  type.Method("DO2", &AverageOverDrawStatistics::DO2);
  type.Method("CountFrame", &AverageOverDrawStatistics::CountFrame, {"texture", "computeShader"});
}

}  // namespace kq
