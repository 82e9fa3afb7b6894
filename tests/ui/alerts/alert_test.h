#pragma once

#include "data/language/kq_client_language.h"
#include "data/resources/kq_resources.h"
#include "engine/assets/asset_source.h"
#include "engine/scene/scene.h"
#include "engine/ui/text/text.h"
#include "support/ui/ui_test.h"
#include "ui/alerts/alert_manager.h"

namespace kq {

/// The shipped templates under the shipped canvas.
class AlertTest : public UiTest {
 protected:
  AlertTest() {
    KQResources::Init(KQBundleType::Full);
    NewCanvas();
  }

  void NewCanvas() {
    canvas = Instantiate(*BuiltinResources().Load<SceneObject>("Skin/Canvas"));
    AlertManager::SetDefaultCanvas(canvas->GetComponent<Canvas>());
  }

  static bool Shows(std::string_view path) { return bool(Scenes::Find(path)); }
  static std::string TextAt(std::string_view path) {
    return Shows(path) ? Get<Text>(path).GetText() : "(hidden)";
  }
  std::string Topmost() const { return canvas->GetTransform().Children().back()->Name(); }

  /// Runs a frame first, so that the layout is in place.
  void ClickOn(const std::string& path) {
    Step();
    Click(path);
  }
  KQCallBackVoid Note(char mark) {
    return [this, mark] { notes += mark; };
  }

  Ref<SceneObject> canvas;
  std::string notes;
};

}  // namespace kq
