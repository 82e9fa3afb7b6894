/*
 * Draws immediate-style labels and buttons with retained UI objects. After each late frame a
 * shared panel raises `pass`, whose listeners call Area, Label and Button; the nth row shown in a
 * pass reuses the nth stored row. A click arrives between passes, is remembered by its plate, and
 * is reported by the Button call that gets the same row in the next pass.
 */
#include "engine/ui/debug/debug_gui.h"

#include "engine/base/immortal.h"
#include "engine/gfx/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"

namespace vexa {
namespace {

constexpr Vector2 kPadding{6, 2};

/// Keeps a row of ordinary UI for each call of a frame, and hands them out again in the next.
class DebugPanel {
 public:
  DebugPanel() { FrameLoop::On(Phase::AfterLateFrame).Add(this, &DebugPanel::RunPass); }

  void SetArea(Rect area) { _room = area; }

  bool ShowRow(std::string_view richText, bool isButton) {
    // Tests only where the row begins. With 100 pixels and rows of 24, the fifth begins at 96 and
    // hangs over, and the sixth is left out without using up a stored row.
    if (_room.height <= 0) return false;
    const Row& row = NextRow();
    row.text->SetText(std::string(richText));
    row.plate->SetColor(isButton ? Color{0.25f, 0.28f, 0.34f, 0.9f} : Color::Black().WithAlpha(0.5f));
    // A label lets the pointer through to what lies below. It is set each time, since a row may be
    // a label in one pass and a button in the next.
    row.plate->raycastTarget = isButton;

    // Measured after SetText, as the size follows the new text: 100 by 20 gives a plate of 112 by
    // 24.
    const Vector2 size = Vector2{row.text->PreferredWidth(), row.text->PreferredHeight()} + kPadding * 2;
    RectTransform& rect = row.plate->Object().RequireRectTransform();
    // _room.y grows downwards, while anchored positions grow upwards from the top left anchor.
    rect.SetAnchoredPosition({_room.x, -_room.y});
    rect.SetSizeDelta(size);
    _room.y += size.y;
    _room.height -= size.y;
    return _clicked == row.plate;
  }

  Event<> pass;

 private:
  struct Row {
    Ref<Image> plate;
    Ref<Text> text;
  };

  void RunPass() {
    _used = 0;
    pass.RaiseGuarded();
    // Cleared only after the listeners have run, so a click is reported in one pass and then
    // forgotten.
    _clicked = nullptr;
    for (std::size_t i = 0; _canvas && i < _rows.size(); ++i) _rows[i].plate->Object().SetActive(i < _used);
  }

  const Row& NextRow() {
    // Made with the first row, and again if the canvas has gone; the stored rows were its
    // children, so they are dropped too.
    if (!_canvas) {
      _rows.clear();
      _used = 0;
      _canvas = CreatePersistent<Canvas>("DebugGui");
      _canvas->SetSortingLayer("Top");
      _canvas->SetSortingOrder(INT32_MAX);
      _canvas->Object().AddComponent<GraphicRaycaster>();
    }
    if (_used == _rows.size()) _rows.push_back(MakeRow());
    return _rows[_used++];
  }

  Row MakeRow() {
    const Ref<SceneObject> plate = SceneObject::Create("Row", _canvas->GetTransform());
    RectTransform& rect = plate->RequireRectTransform();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    const Ref<SceneObject> label = SceneObject::Create("Text", rect);
    RectTransform& inner = label->RequireRectTransform();
    inner.SetAnchorMin(Vector2::Zero());
    inner.SetAnchorMax(Vector2::One());
    inner.SetOffsets(kPadding, -kPadding);

    Row row{plate->AddComponent<Image>(), label->AddComponent<Text>()};
    row.text->SetColor(Color::White());
    row.text->SetFontSize(16);
    row.text->SetWrap(false);
    row.text->raycastTarget = false;
    plate->AddComponent<Button>()->onClick.Add([this, image = row.plate] { _clicked = image; });
    return row;
  }

  Ref<Canvas> _canvas;
  std::vector<Row> _rows;
  std::size_t _used = 0;
  /// What is left of the area.
  Rect _room;
  Ref<Image> _clicked;
};

}  // namespace

void DebugGui::WhileRunning(Component& owner, Action<> show) {
  Immortal<DebugPanel>().pass.Add(&owner, [&owner, show = std::move(show)] {
    if (!owner.IsRunning()) return;
    // Each owner starts from the full screen again, so the rows of two owners share a corner
    // unless one calls Area.
    Area(Rect::Between({}, Screen::Size()));
    show();
  });
}

void DebugGui::Area(Rect area) {
  Immortal<DebugPanel>().SetArea(area);
}

void DebugGui::Label(std::string_view richText) {
  Immortal<DebugPanel>().ShowRow(richText, false);
}

bool DebugGui::Button(std::string_view richText) {
  return Immortal<DebugPanel>().ShowRow(richText, true);
}

}  // namespace vexa
