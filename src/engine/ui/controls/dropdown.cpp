#include "engine/ui/controls/dropdown.h"

#include "engine/base/registry/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text.h"

namespace vexa {

void Dropdown::SetOptions(std::vector<std::string> options) {
  Close();
  _options = std::move(options);
  _value = 0;
  ShowCaption();
}

void Dropdown::SetValue(int index) {
  index = std::max(0, std::min(index, static_cast<int>(_options.size()) - 1));
  if (std::exchange(_value, index) == index) return;
  ShowCaption();
  onValueChanged.RaiseGuarded(index);
}

void Dropdown::ShowCaption() {
  if (caption && IsRunning()) caption->SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::Open() {
  if (IsOpen() || !IsInteractable() || !list || !item) return;
  for (int index = 0; index < std::ssize(_options); ++index) {
    SceneObject& row = *_items.emplace_back(Instantiate(*item, item->GetTransform().Parent()));
    row.SetActive(true);
    row.GetComponentInChildren<Text>()->SetText(_options[index]);
    row.GetComponent<Button>()->onClick.Add(this, [this, index] {
      Close();
      Select();
      SetValue(index);
    });
  }
  list->SetActive(true);
}

void Dropdown::Close() {
  if (_items.empty() && !IsRunning()) return;
  for (const Ref<SceneObject>& row : std::exchange(_items, {})) Destroy(row);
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
  ShowCaption();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

void Dropdown::OnFrame() {
  if (!IsSelected() || !IsInteractable()) return;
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
  type.Field("options", &Dropdown::Options, &Dropdown::SetOptions);
  type.Field("value", &Dropdown::GetValue, &Dropdown::SetValue);
  type.Property("isOpen", &Dropdown::IsOpen);
  type.Event("onValueChanged", &Dropdown::onValueChanged);
  type.Method("Open", &Dropdown::Open);
  type.Method("Close", &Dropdown::Close);
}

}  // namespace vexa
