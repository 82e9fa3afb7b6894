#pragma once

#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text_editor.h"

namespace vexa {

class Text;
class TextCaret;

enum class ContentType {
  Standard,
  /// Shows a dot for each character, and gives nothing to the clipboard.
  Password,
};

/// Edits a text while it is selected. Its label fills a parent that cuts it off, within which the field moves
/// it to keep the caret in view; Skin/InputField.prefab shows how.
class InputField : public Selectable, public DragHandler {
 public:
  std::string GetText() const;
  /// Drops what could not have been typed. Raises onValueChanged if that is a change.
  void SetText(const std::string& text);

  ContentType GetContentType() const { return _contentType; }
  void SetContentType(ContentType type);
  /// Return then starts a line instead of submitting.
  bool IsMultiline() const { return _multiline; }
  void SetMultiline(bool multiline);

  /// In UTF-16 units.
  int CaretPosition() const { return _editor.Caret(); }
  bool IsEditing() const { return IsSelected() && IsInteractable(); }

  void OnSelect(const UiEventPtr& event) override;
  void OnDeselect(const UiEventPtr& event) override;
  void OnPointerDown(const PointerEventPtr& event) override;
  void OnDrag(const PointerEventPtr& event) override;

  Ref<Text> textComponent;
  /// Shows while the field is empty.
  Ref<Graphic> placeholder;
  /// In UTF-16 units; 0 is no limit.
  int characterLimit = 0;
  Color selectionColor{0.43f, 0.72f, 1, 0.35f};

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onSubmit;
  /// The field has lost the selection.
  Event<const std::string&> onEndEdit;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  std::u16string Typable(std::string_view text) const;
  void Take(const Keystroke& stroke);
  void TakeCommand(Key key);
  void MoveByLine(int direction, bool extend);
  void MoveToLineEnd(int direction, const Keystroke& stroke);
  int PlaceAt(const PointerEvent& event) const;

  void ShowText();
  void ShowCaret();
  void ScrollTo(const Rect& caret);
  void StopEditing();

  ContentType _contentType = ContentType::Standard;
  bool _multiline = false;
  TextEditor _editor;
  Ref<TextCaret> _caret;
  /// How far the label has been moved from its place.
  Vector2 _scroll;
  double _blinkStart = 0;
};

}  // namespace vexa
