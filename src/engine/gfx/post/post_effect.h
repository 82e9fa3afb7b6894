#pragma once

#include "engine/gfx/command_buffer.h"

namespace vexa {

class PostEffect;
class PostVolume;

/// When in a camera's work an effect runs. Effects of one point run in the order of their profile.
enum class InjectionPoint {
  BeforeTransparent,
  BeforeStack,
  /// The stack's own effects: bloom and vignette.
  Stack,
  AfterStack,
};

/// What a renderer draws with.
struct PostContext {
  /// The renderer's material for that shader. It keeps its properties from frame to frame.
  Material& Sheet(const Ref<Shader>& shader);

  Camera& camera;
  /// Empty when the renderer is called. If it stays so, the picture stays as it is.
  CommandBuffer& commands;
  Target source;
  Target destination;
  int width;
  int height;
  PixelFormat format;
  PostVolume& volume;
};

/// Draws one effect for one volume.
class PostRenderer {
 public:
  virtual ~PostRenderer() = default;

  /// Once, before the first Render.
  virtual void Init() {}
  virtual void Render(PostContext& context) = 0;

 protected:
  template <std::derived_from<PostEffect> T>
  const T& Settings() const {
    return static_cast<const T&>(*_settings);
  }

 private:
  friend class PostVolume;

  const PostEffect* _settings = nullptr;
};

/// How a kind of effect is known to the stack.
struct PostRegistration {
  template <std::derived_from<PostRenderer> R>
  static constexpr PostRegistration With(InjectionPoint point, const char* menuName) {
    return {point, menuName, [] { return std::unique_ptr<PostRenderer>(new R()); }};
  }

  InjectionPoint point;
  const char* menuName;
  std::unique_ptr<PostRenderer> (*makeRenderer)();
};

/// The settings of one full-screen effect, as a profile holds them.
class PostEffect : public Asset {
 public:
  const PostRegistration& Registration() const { return _registration; }
  virtual bool IsEnabledAndSupported() const { return enabled; }

  /// Sets the override of every parameter; `enabled` is none of them.
  void OverrideAll(bool overridden);

  bool enabled = true;

 protected:
  explicit PostEffect(PostRegistration registration) : _registration(registration) {}

 private:
  template <class>
  friend class Overridable;

  PostRegistration _registration;
  std::vector<bool*> _overrides;
};

/// A parameter of an effect. Its value counts only while it is overridden; otherwise its default does.
template <class T>
class Overridable {
 public:
  Overridable(PostEffect* owner, T initial = {}) : value(initial), _default(std::move(initial)) {
    owner->_overrides.push_back(&overridden);
  }
  Overridable(const Overridable&) = delete;

  const T& Get() const { return overridden ? value : _default; }
  void Override(T newValue) {
    value = std::move(newValue);
    overridden = true;
  }

  T value;
  bool overridden = false;

 private:
  T _default;
};

}  // namespace vexa
