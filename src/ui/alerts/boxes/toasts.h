#pragma once

#include <string>
#include <vector>

#include "core/callbacks.h"
#include "engine/scene/scene_object.h"

namespace vexa {
class Text;
}

namespace kq {

/// A line of text that fades away in two real seconds.
class AlertBoxMini final : public Component {
 public:
  /// A new one at each call.
  static Ref<AlertBoxMini> GetInstance();

  /// Line feeds are dropped. The callback runs when the toast has faded.
  void Show(const std::string& msg, KQCallBackVoid callBackDestory);

  Ref<Text> labelText;
};

/// A toast of three real seconds that pushes the earlier ones up.
class AlertDrawCard final : public Component {
 public:
  /// A new one at each call.
  static Ref<AlertDrawCard> GetInstance();

  void Show(const std::string& msg);

  Ref<Text> labelText;

 private:
  void OnDisable() override;

  static inline std::vector<Ref<AlertDrawCard>> _instances;
};

}  // namespace kq
