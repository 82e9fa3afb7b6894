/*
 * Lays out the skinned buttons, toggles, a switch and the text effects on one dark screen, saves a
 * picture of it and then measures the labels. Place builds a control from its prefab and returns
 * the wanted component. Labels of the buttons and the common toggle are gathered on the way and
 * compared with their parents after the frames have run; the rest is judged from the picture
 * alone.
 */
#include "support/gfx/gfx_test.h"
#include "support/ui/ui_test.h"
#include "ui/widgets/controls/button_skin.h"
#include "ui/widgets/controls/qtum_toggle.h"
#include "ui/widgets/controls/switches.h"

namespace kq {
namespace {

/// Also leaves its picture in the build folder, for a person to judge.
class WidgetLook : public UiTest, protected OffscreenWindow {
 protected:
  WidgetLook() : OffscreenWindow(1280, 720) {}

  // The extra text lands inside the rect's braces right after the position, so it must be empty or
  // begin with a comma. The prefab's root must carry a T.
  template <class T>
  T& Place(const std::string& name, Vector2 at, std::string_view more = "") {
    const std::string yaml = fmt::format(
        "{{template: Widgets/{}.prefab, rect: {{anchoredPosition: [{}, {}]{}}}}}", name, at.x, at.y, more);
    return *SpawnUi(yaml)->GetComponent<T>();
  }
};

TEST_F(WidgetLook, EveryLabelFitsItsControl) {
  SpawnUi("{rect: {inset: [0, 0]}, components: [Image: {color: '#0b1222'}]}");
  struct Skin {
    const char* name;
    Vector2 at;
    ButtonSizeType size;
    const char* label;
  };
  const Skin skins[] = {
      {"CommonButton", {-450, 200}, ButtonSizeType::Small, "确定"},
      {"CommonButtonGreen", {-230, 200}, ButtonSizeType::Small, "Cancel"},
      {"CommonButton", {20, 200}, ButtonSizeType::Big, "开始游戏"},
      {"CommonButtonGreen", {320, 200}, ButtonSizeType::Big, "Replay"},
      {"CommonButton", {-450, 80}, ButtonSizeType::Small, "Locked"},
      {"CommonToggle", {-230, 80}, ButtonSizeType::Small, "Lock"},
  };
  std::vector<Ref<Text>> labels;
  for (const auto& [name, at, size, label] : skins) {
    // Big controls need both the size type and this larger rect; small ones keep the size of their
    // prefab.
    const char* sized = size == ButtonSizeType::Big ? ", sizeDelta: [256, 86]" : "";
    // Compared as a string_view, since == on two char pointers would compare addresses.
    if (std::string_view(name) == "CommonToggle") {
      KqCommonToggle& toggle = Place<KqCommonToggle>(name, at, sized);
      toggle.ButtonSizeType = size;
      toggle.SetButtonTextStr(label);
      toggle.SetIsOn(true);
      labels.push_back(toggle.ButtonText);
      continue;
    }
    KqCommonButton& button = Place<KqCommonButton>(name, at, sized);
    button.ButtonSizeType = size;
    button.SetButtonTextStr(label);
    // The label doubles as the mark for the button to disable.
    if (std::string_view(label) == "Locked") button.DisableButton();
    labels.push_back(button.ButtonText);
  }
  QtumToggle& mixed = Place<QtumToggle>("TriStateToggle", {100, 80});
  mixed.SetValue(QtumBool::YesAndNo);
  mixed.GetTransform().Find("Label")->Object().GetComponent<Text>()->SetText("All sound 全部声音");
  Place<SwitchController>("Switch", {-290, -20}).SetTitle("Music 音乐");
  const std::string_view effects[] = {
      "MagicText_Outline: {effectColor: '#c94d31', effectDistance: [2, -2]}",
      "MagicText_WordSpace: {space: 10}",
      "BetterOutline: {effectColor: '#3d8d55', effectDistance: [2, -2]}",
      "MagicText: {layout: Circle, radius: 700, angle: 3.2}",
  };
  // Rows go down by 55 from -60, so the four effects stand at -60, -115, -170 and -225.
  float y = -60;
  for (const std::string_view effect : effects) {
    SpawnUi(
        fmt::format("{{rect: {{anchoredPosition: [0, {}], sizeDelta: [700, 60]}}, components: [Text: {{text: "
                    "'Victory 胜利 勝利 勝利', fontSize: 36, alignment: MiddleCenter}}, {}]}}",
                    y, effect));
    y -= 55;
  }
  RunFor(0.5);
  SaveScreenshot("widgets-skins");

  for (const Ref<Text>& label : labels) {
    SCOPED_TRACE(label->GetText());
    // The label must be a direct child of the control it is measured against.
    const RectTransform& control = *label->GetTransform().Parent()->Object().GetComponent<RectTransform>();
    // Leaves 16 units of width free in total, so a control 256 wide allows a label of 240. The
    // height may exceed the control by half a unit.
    EXPECT_LE(label->PreferredWidth(), control.Size().x - 16);
    EXPECT_LE(label->PreferredHeight(), control.Size().y + 0.5f);
  }
}

}  // namespace
}  // namespace kq
