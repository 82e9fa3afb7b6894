/*
 * Shows a chosen option and lets the user change it by list or keyboard. Open copies the item once
 * per option and Close destroys the copies, so rows exist just while the list is in use. Row
 * clicks and arrow keys both go through SetValue, which updates caption and rows before it raises
 * the event.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/text/text.h"

namespace vexa {
namespace {

/// Between the list and the dropdown, and between the list and the edge of the screen.
constexpr float kGap = 4;

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  // Open rows carry indices into the old options, so they go before the options are replaced.
  Close();
  _options = std::move(options);
  _value = 0;
  ShowCaption();
}

void Dropdown::SetValue(int index) {
  // With three options, 5 becomes 2. With none, the upper limit is -1 and the outer max brings it
  // back to 0.
  index = std::max(0, std::min(index, static_cast<int>(_options.size()) - 1));
  if (std::exchange(_value, index) == index) return;
  ShowCaption();
  ShowChosenRow();
  onValueChanged.RaiseGuarded(index);
}

void Dropdown::ShowCaption() {
  if (caption && IsRunning()) caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::Open() {
  if (IsOpen() || !IsInteractable() || !list || !item || _options.empty()) return;
  // OnFrame closes the list unless the selection is within the dropdown, so it selects itself
  // first.
  Select();
  for (int index = 0; index < std::ssize(_options); ++index) AddRow(index);
  list->SetActive(true);
  if (scrollView && scrollView->content) PlaceScrollView();
  ShowChosenRow();
}

void Dropdown::AddRow(int index) {
  SceneObject& row = *_items.emplace_back(Instantiate(*item, item->GetTransform().Parent()));
  row.SetActive(true);
  row.GetComponentInChildren<Text>()->SetText(_options[index]);
  // Closing comes before SetValue, so listeners of onValueChanged find the list already closed.
  row.GetComponent<Button>()->onClick.Add(this, [this, index] {
    Close();
    Select();
    SetValue(index);
  });
}

void Dropdown::PlaceScrollView() {
  const Canvas* canvas = Canvas::Around(Object());
  if (!canvas) return;
  // The new rows must be laid out now, or the height read next would not include them.
  Layout::RebuildNow(*scrollView->content);
  const float wanted = scrollView->content->Size().y;

  const Rect own = GetRectTransform().GetRect();
  const Bounds screen = RectSpace::BoundsIn(GetTransform(), canvas->Root().GetRectTransform());
  const float roomBelow = own.Min().y - screen.min.y - 2 * kGap;
  const float roomAbove = screen.max.y - own.Max().y - 2 * kGap;
  // With 77 units below and 277 above, a list of 60 opens down, one of 200 opens up, and one of
  // 400 opens up cut to 277. If neither side is roomier it stays below and scrolls.
  const bool opensUp = wanted > roomBelow && roomAbove > roomBelow;

  RectTransform& view = scrollView->GetRectTransform();
  // Anchoring to the top edge goes with a pivot at the view's bottom, and the reverse, so the view
  // grows away from the dropdown.
  const float edge = opensUp ? 1 : 0;
  view.SetAnchorMin({0, edge});
  view.SetAnchorMax({1, edge});
  view.SetPivot({0.5f, 1 - edge});
  view.SetAnchoredPosition({0, opensUp ? kGap : -kGap});
  view.SetSizeDelta({0, std::min(wanted, opensUp ? roomAbove : roomBelow)});
}

// Position 1 is the top of the content: with five rows, index 1 scrolls to 1 - 1 / 4 = 0.75. A
// single row is not scrolled, which also avoids dividing by zero.
void Dropdown::ShowChosenRow() {
  for (int index = 0; index < std::ssize(_items); ++index) {
    if (_items[index]) _items[index]->GetComponentInChildren<Text>()->SetBold(index == _value);
  }
  // A row that is that far along the content is in view when the content is scrolled that far.
  if (scrollView && _items.size() > 1)
    scrollView->SetNormalizedPosition(
        {0, 1 - static_cast<float>(_value) / static_cast<float>(_items.size() - 1)});
}

void Dropdown::Close() {
  if (_items.empty() && !IsRunning()) return;
  // The member is emptied before the loop, so a nested call to Close finds no rows to destroy
  // twice.
  for (const Ref<SceneObject>& row : std::exchange(_items, {})) {
    // Out of the layout at once, in case the list opens again in this frame.
    if (row) row->SetActive(false);
    Destroy(row);
  }
  if (list) list->SetActive(false);
}

void Dropdown::OnClick(const PointerEventPtr&) {
  IsOpen() ? Close() : Open();
}

void Dropdown::OnSubmit(const UiEventPtr&) {
  IsOpen() ? Close() : Open();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  // ShowCaption does nothing while the dropdown is not running, so a value set in the meantime
  // appears here.
  ShowCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

// Arrow keys change the value even while the list is closed. Losing the selection or
// interactability closes an open list.
void Dropdown::OnFrame() {
  const Ref<SceneObject>& selected = EventSystem::Current().Selected();
  const bool hasKeyboard = IsInteractable() && selected && selected->GetTransform().IsWithin(GetTransform());
  if (!hasKeyboard) {
    if (IsOpen()) Close();
    return;
  }
  for (const Keystroke& stroke : Input::Keystrokes()) {
    if (stroke.key == Key::Up) SetValue(_value - 1);
    if (stroke.key == Key::Down) SetValue(_value + 1);
    if (stroke.key == Key::Escape) Close();
  }
}

VEXA_DESCRIBE(Dropdown) {
  type.Base<Selectable>();
  type.Field("caption", &Dropdown::caption);
  type.Field("list", &Dropdown::list);
  type.Field("item", &Dropdown::item);
  type.Field("scrollView", &Dropdown::scrollView);
  type.Field("options", &Dropdown::Options, &Dropdown::SetOptions);
  type.Field("value", &Dropdown::GetValue, &Dropdown::SetValue);
  type.Property("isOpen", &Dropdown::IsOpen);
  type.Event("onValueChanged", &Dropdown::onValueChanged);
  type.Method("Open", &Dropdown::Open);
  type.Method("Close", &Dropdown::Close);
}

}  // namespace vexa
