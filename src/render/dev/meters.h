#pragma once

#include "core/kq.h"
#include "engine/gfx/draw.h"

namespace vexa {
class Text;
}

namespace kq {

/// Shows the frame rate in the text of its object.
class FPS_T final : public Component {
 public:
  float fpsInterval = 0.5f;

 private:
  void OnStart() override;
  void OnFrame() override;

  float timePassed = 0;
  int frameCount = 0;
  Ref<Text> label;
};

/// On a camera: counts how many draws fit into a millisecond over eleven frames, logs that, and goes.
class GPUPerformanceScore final : public Component {
 public:
  static constexpr std::int64_t MAX_COST_PER_FRAME = 16;
  static constexpr int SAMPLE_FRAME_COUNT = 10;

  static inline float score = 0;

  Ref<Mesh> mesh;
  Ref<Material> mat;

 private:
  enum class State { WarmUp, Sampling, Done };

  void OnEnable() override;
  void OnDisable() override;

  void OnRendered();
  void SampleFrame();
  void DrawOnce();

  Subscription _rendered;
  int _totalDrawTimes = 0;
  std::int64_t _totalDrawMilliseconds = 0;
  State _state = State::WarmUp;
  int _frameCount = 0;
  Ref<Transform> _ts;
};

/// Switches the cameras at and below its object to a shader that shows overdraw, and back.
class OverdrawTest final : public Component {
 public:
  Ref<Shader> overdraw;
  // Each acts once, and clears itself.
  bool open = false;
  bool close = false;

 private:
  void OnStart() override;
  void OnFrame() override;

  std::vector<Ref<Camera>> _cameras;
};

/// Grabs and shrinks the screen every few seconds, and can tell how often a picture's pixels were drawn.
class AverageOverDrawStatistics final : public Component {
 public:
  static constexpr int BAD = 10;
  static constexpr int NORMAL = 5;
  static constexpr float INTERVAL = 3;

  /// The next frame grabs.
  void Init();
  void DO(Action<> finishCB);
  void DO2();
  /// Shows the mean of what the kernel "CSMain" makes of each pixel.
  void CountFrame(const Ref<Texture>& texture, const Ref<Shader>& computeShader);

  Ref<Text> text;

 private:
  void OnFrame() override;

  Routine Grab(Action<> finishCB);
  static Ref<Texture> Reduce(const Ref<Texture>& source);

  float _tick = 0;
};

}  // namespace kq
