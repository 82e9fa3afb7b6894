#pragma once

#include "engine/ui/controls/selectable.h"

namespace vexa {

class ScrollView;
class Text;

/// Picks one of some texts from a list, or with the arrow keys. The list opens below it, or above where there
/// is more room, and scrolls when it is too long. See Skin/Dropdown.prefab.
class Dropdown : public Selectable, public ClickHandler, public SubmitHandler {
 public:
  const std::vector<std::string>& Options() const { return _options; }
  /// Goes back to the first option, without raising onValueChanged.
  void SetOptions(std::vector<std::string> options);

  /// The index of the chosen option.
  int GetValue() const { return _value; }
  /// Takes the nearest index that there is, and raises onValueChanged if that is a change.
  void SetValue(int index);

  bool IsOpen() const { return list && list->ActiveSelf(); }
  void Open();
  void Close();

  void OnClick(const PointerEventPtr& event) override;
  void OnSubmit(const UiEventPtr& event) override;

  Ref<Text> caption;
  /// Switched on while the dropdown is open.
  Ref<SceneObject> list;
  /// A Button with a Text in it, switched off and within the list. Each option is a copy beside it.
  Ref<SceneObject> item;
  /// Within the list, with the items in its content. Opening sizes and places it.
  Ref<ScrollView> scrollView;
  Event<int> onValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void ShowCaption();
  void AddRow(int index);
  void PlaceScrollView();
  /// Marks the row of the chosen option and scrolls it into view.
  void ShowChosenRow();

  std::vector<std::string> _options;
  int _value = 0;
  std::vector<Ref<SceneObject>> _items;
};

}  // namespace vexa
