/*
 * Edits a text in UTF-16 units while the field is selected and shows it on a label, with the caret
 * as a child graphic of that label. Each frame OnFrame claims the keyboard, feeds the waiting
 * keystrokes to the editor through Take, and then lets ShowText and ShowCaret redraw from the
 * editor's state. Line moves and pointer hits read the label's layout, so the label has to show
 * the current text before they run. The fields share one record of who is typing, and only that
 * one may give the keyboard back.
 */
#include "engine/ui/controls/input_field.h"

#include <cmath>

#include "engine/base/registry/describe.h"
#include "engine/base/utf16.h"
#include "engine/scene/game_time.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/rect_space.h"
#include "engine/ui/text/text.h"

namespace vexa {

/// Draws the caret or the selection, in the space of the label that it covers.
class TextCaret final : public Graphic {
 public:
  void Show(const std::vector<Rect>& boxes, Color color) {
    ChangeMesh(_boxes, boxes);
    SetColor(color);
  }

 private:
  // Adds one flat quad for each box, so an empty list draws nothing; that is how the field hides
  // its caret.
  void FillMesh(MeshBuilder& mesh) override {
    for (const Rect& box : _boxes) mesh.AddQuad(box, {0, 0, 1, 1}, GetColor().ToColor32());
  }

  std::vector<Rect> _boxes;
};

namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1.1;

/// The one that has asked for the keyboard.
ObjectId typingInto;

// Reuses a caret that already sits below the label, so that the label does not gather a second
// one. A new one is stretched over the whole label with the same pivot, which gives both the same
// local space: boxes from the label's layout can be drawn without conversion.
Ref<TextCaret> CaretOver(Text& label) {
  if (auto existing = label.Object().GetComponentInChildren<TextCaret>()) return existing;
  const Ref<SceneObject> object = SceneObject::Create("Caret", label.GetTransform());
  RectTransform& rect = object->RequireRectTransform();
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot(label.GetRectTransform().Pivot());
  rect.SetOffsets({}, {});
  Ref<TextCaret> caret = object->AddComponent<TextCaret>();
  // Otherwise the caret could take the pointer from what lies beneath it.
  caret->raycastTarget = false;
  return caret;
}

}  // namespace

std::string InputField::GetText() const {
  return utf16::Encode(_editor.Units());
}

// Filters first and cuts second, so that dropped characters do not count towards the limit.
// Setting the text that is already there returns early, so a listener that writes the same text
// back causes no endless round of events.
void InputField::SetText(const std::string& text) {
  std::u16string units = Typable(text);
  if (characterLimit > 0) units = std::u16string(TextEditor::Cut(units, characterLimit));
  if (units == _editor.Units()) return;
  _editor.SetUnits(std::move(units));
  if (IsRunning()) ShowText();
  onValueChanged.RaiseGuarded(GetText());
}

void InputField::SetContentType(ContentType type) {
  _contentType = type;
  if (IsRunning()) ShowText();
}

void InputField::SetMultiline(bool multiline) {
  _multiline = multiline;
  if (IsRunning()) ShowText();
}

// Removes control characters, but keeps a newline if the field is multiline. For example, "a",
// tab, "b", newline becomes "ab" in a single line field, and "ab" with its newline in a multiline
// one.
std::u16string InputField::Typable(std::string_view text) const {
  std::u16string units = utf16::Decode(text);
  std::erase_if(units,
                [&](char16_t unit) { return (unit < ' ' || unit == 0x7F) && !(_multiline && unit == '\n'); });
  return units;
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  StopEditing();
}

void InputField::OnSelect(const UiEventPtr& event) {
  Selectable::OnSelect(event);
  _editor.Select(0, _editor.Length());
  _blinkStart = Time::UnscaledNow();
}

// The base clears the selected flag first, so ShowText no longer counts the field as editing and
// leaves out any text still being composed. Listeners come last and find the field at rest.
void InputField::OnDeselect(const UiEventPtr& event) {
  Selectable::OnDeselect(event);
  StopEditing();
  ShowText();
  onEndEdit.RaiseGuarded(GetText());
}

// OnFrame calls this on every idle field, so the check of the owner matters: without it, an idle
// field would switch off text input for the one that is being typed into. An empty rectangle sends
// the label back to its place.
void InputField::StopEditing() {
  if (typingInto != Id()) return;
  typingInto = {};
  Input::wantsText = false;
  if (_caret) _caret->Show({}, selectionColor);
  if (textComponent) ScrollTo({});
}

void InputField::OnPointerDown(const PointerEventPtr& event) {
  // The base may select the field in answer to this press, so whether it is editing is asked
  // afterwards.
  Selectable::OnPointerDown(event);
  if (!IsEditing() || !textComponent) return;
  _blinkStart = Time::UnscaledNow();
  if (event->clickCount < 2) return _editor.MoveTo(PlaceAt(*event), Input::KeyHeld(Key::Shift));
  // The words of a password are nobody's business.
  _contentType == ContentType::Password ? _editor.Select(0, _editor.Length())
                                        : _editor.SelectWordAt(PlaceAt(*event));
}

void InputField::OnDrag(const PointerEventPtr& event) {
  if (IsEditing() && textComponent) _editor.MoveTo(PlaceAt(*event), true);
}

// The label may show composed text that the editor does not hold yet, hence the limit: with 3
// units in the editor and 2 being composed, a hit at 5 becomes 3. If the pointer cannot be
// projected onto the label, the caret stays where it is. Callers must have checked textComponent.
int InputField::PlaceAt(const PointerEvent& event) const {
  const auto point =
      RectSpace::ScreenToLocal(textComponent->GetRectTransform(), event.position, event.pressCamera);
  return point ? std::min(textComponent->Generator().CaretAt(*point), _editor.Length()) : _editor.Caret();
}

void InputField::OnFrame() {
  if (!IsEditing() || !textComponent) return StopEditing();
  typingInto = Id();
  Input::wantsText = true;
  for (const Keystroke& stroke : Input::Keystrokes()) {
    const std::u16string before = _editor.Units();
    Take(stroke);
    _blinkStart = Time::UnscaledNow();
    // Comparing the units keeps mere caret moves from raising the event.
    if (_editor.Units() != before) onValueChanged.RaiseGuarded(GetText());
    // A listener may have hidden the field, or moved on to the next.
    if (!IsEditing()) return;
    // The next keystroke may be Up, Down, Home or End, which look up lines in the label's layout,
    // so the label must catch up after each stroke and not just once a frame.
    ShowText();
  }
  // Composed text can change in a frame without keystrokes, so the label is refreshed here too.
  ShowText();
  ShowCaret();
}

// A stroke without a key carries typed text; the others are commands. Since these are ignored
// during composition, the line moves below can rely on the label and the editor having the same
// indices.
void InputField::Take(const Keystroke& stroke) {
  if (stroke.key == Key::None) return _editor.Insert(Typable(stroke.text), characterLimit);
  // Keys belong to the input method while it is composing.
  if (!Input::Composition().empty()) return;

  // Word steps would give away where the words of a password lie, so there Control+Left moves by
  // one character.
  const bool byWord = stroke.control && _contentType != ContentType::Password;
  const TextEditor::Step step = byWord ? TextEditor::Step::Word : TextEditor::Step::Character;
  switch (stroke.key) {
    case Key::Left:
    case Key::Right:
      return _editor.Move(stroke.key == Key::Left ? -1 : 1, step, stroke.shift);
    case Key::Up:
    case Key::Down:
      return MoveByLine(stroke.key == Key::Up ? -1 : 1, stroke.shift);
    case Key::Home:
    case Key::End:
      return MoveToLineEnd(stroke.key == Key::Home ? -1 : 1, stroke);
    case Key::Backspace:
    case Key::Delete:
      return _editor.Erase(stroke.key == Key::Backspace ? -1 : 1, step);
    case Key::Return:
      return _multiline ? _editor.Insert(u"\n", characterLimit) : onSubmit.RaiseGuarded(GetText());
    default:
      if (stroke.control) TakeCommand(stroke.key);
  }
}

// Select all and paste come before the password check, so they work there as well, while copy and
// cut do not. Cut fills the clipboard before it erases, as the selection is gone afterwards.
void InputField::TakeCommand(Key key) {
  if (key == Key::A) _editor.Select(0, _editor.Length());
  if (key == Key::V) _editor.Insert(Typable(Input::Clipboard()), characterLimit);
  if (_contentType == ContentType::Password || !_editor.HasSelection()) return;
  if (key == Key::C || key == Key::X) Input::SetClipboard(utf16::Encode(_editor.Selected()));
  if (key == Key::X) _editor.Erase(1, TextEditor::Step::Character);
}

// Keeps the caret's x and looks for the nearest place on the neighbouring line. Up from the first
// line goes to the start of the text, and Down from the last line to its end. The x is read afresh
// from the caret at each stroke; no column is remembered.
void InputField::MoveByLine(int direction, bool extend) {
  const TextGenerator& lines = textComponent->Generator();
  const int line = lines.LineOf(_editor.Caret()) + direction;
  if (line < 0 || line >= std::ssize(lines.Lines()))
    return _editor.MoveTo(line < 0 ? 0 : _editor.Length(), extend);
  _editor.MoveTo(lines.CaretOnLine(line, lines.CaretX(_editor.Caret())), extend);
}

void InputField::MoveToLineEnd(int direction, const Keystroke& stroke) {
  if (stroke.control) return _editor.MoveTo(direction < 0 ? 0 : _editor.Length(), stroke.shift);
  const TextGenerator& lines = textComponent->Generator();
  // An infinite x lies beyond every character, so it picks the end of the line on that side.
  _editor.MoveTo(lines.CaretOnLine(lines.LineOf(_editor.Caret()), direction * INFINITY), stroke.shift);
}

void InputField::ShowText() {
  std::u16string units = _editor.Units();
  // Only this copy receives the composed text; the editor gets it once it arrives as typed text.
  if (IsEditing()) units.insert(_editor.Caret(), utf16::Decode(Input::Composition()));
  // One dot for each UTF-16 unit keeps the length, so places in the label still match places in
  // the editor.
  if (_contentType == ContentType::Password) units.assign(units.size(), u'•');
  if (placeholder) placeholder->SetEnabled(units.empty());
  if (!textComponent) return;
  // Typed markup must appear as plain characters, or the label's indices would no longer match the
  // editor's.
  textComponent->SetRichText(false);
  textComponent->SetWrap(_multiline);
  textComponent->SetTruncate(false);
  textComponent->SetText(utf16::Encode(units));
}

void InputField::ShowCaret() {
  const TextGenerator& lines = textComponent->Generator();
  // While text is being composed, the caret stands behind it: with the caret at 4 and 2 units
  // composed, at 6.
  const int place = _editor.Caret() + static_cast<int>(utf16::Length(Input::Composition()));
  const TextLine& line = lines.Lines()[lines.LineOf(place)];
  const Rect bar{lines.CaretX(place), line.Bottom(), kCaretWidth, line.Top() - line.Bottom()};
  // This must come before the conversion to the screen below, as it moves the label that the
  // caret's area is measured from.
  ScrollTo(bar);

  if (!_caret) _caret = CaretOver(*textComponent);
  if (place > _editor.Caret()) {
    _caret->Show(lines.Boxes(_editor.Caret(), place), selectionColor);
  } else if (_editor.HasSelection()) {
    _caret->Show(lines.Boxes(_editor.SelectionStart(), _editor.SelectionEnd()), selectionColor);
  } else {
    // The remainder runs from -0.55 to 0.55, so the caret is lit for the first half of each 1.1
    // seconds: 0.3 gives 0.3 and is lit, 0.8 gives -0.3 and is dark. Resetting _blinkStart
    // therefore shows it at once after a key or click.
    const bool lit = std::remainder(Time::UnscaledNow() - _blinkStart, kBlinkSeconds) >= 0;
    _caret->Show(lit ? std::vector{bar} : std::vector<Rect>(), textComponent->GetColor());
  }

  const Ref<Canvas> canvas = textComponent->GetCanvas();
  const auto onScreen = [&](float x, float y) {
    return RectSpace::WorldToScreen(textComponent->GetTransform().TransformPoint({x, y, 0}),
                                    canvas ? canvas->ViewCamera() : nullptr);
  };
  Input::caretArea = Rect::Between(onScreen(bar.x, bar.y), onScreen(bar.x + bar.width, bar.y + bar.height));
}

// Moves the label along one axis, up when multiline and left otherwise. View and caret are both in
// the label's own space, so moving the label does not change them.
void InputField::ScrollTo(const Rect& caret) {
  RectTransform& label = textComponent->GetRectTransform();
  const Rect view = label.GetRect();
  Vector2 scroll;
  // No further than the text reaches, and then as little as shows the caret.
  if (caret.height > 0 && _multiline) {
    scroll.y = std::clamp(_scroll.y, 0.0f, std::max(0.0f, textComponent->PreferredHeight() - view.height));
    // With a view from 0 to 100 and a caret from -40 to -20, a scroll of 0 becomes 40, which puts
    // the caret's foot on the lower edge.
    scroll.y = std::max(std::min(scroll.y, view.y + view.height - caret.y - caret.height), view.y - caret.y);
  } else if (caret.height > 0) {
    // The caret's width is included so that it still fits behind the last character. With a view
    // of 100, a text of 150 and the caret at its end, the scroll is 100 - 150 - 2 = -52.
    scroll.x = std::clamp(_scroll.x,
                          std::min(0.0f, view.width - textComponent->PreferredWidth() - caret.width), 0.0f);
    scroll.x = std::max(std::min(scroll.x, view.x + view.width - caret.x - caret.width), view.x - caret.x);
  }
  const Vector2 before = std::exchange(_scroll, scroll);
  // Adds only the difference, so the position that the label was given in its layout is preserved.
  if (scroll != before) label.SetAnchoredPosition(label.AnchoredPosition() + scroll - before);
}

VEXA_DESCRIBE(TextCaret) {
  type.Base<Graphic>();
  type.NativeOnly();
}

VEXA_DESCRIBE(ContentType) {
  type.Values({{"Standard", ContentType::Standard}, {"Password", ContentType::Password}});
}

VEXA_DESCRIBE(InputField) {
  type.Base<Selectable>();
  type.Field("textComponent", &InputField::textComponent);
  type.Field("placeholder", &InputField::placeholder);
  type.Field("contentType", &InputField::GetContentType, &InputField::SetContentType);
  type.Field("multiline", &InputField::IsMultiline, &InputField::SetMultiline);
  type.Field("characterLimit", &InputField::characterLimit);
  type.Field("selectionColor", &InputField::selectionColor);
  // Goes through SetText and so filters, cuts and notifies, whereas characterLimit is a plain
  // member: lowering it leaves the present text alone.
  type.Field("text", &InputField::GetText, &InputField::SetText);
  type.Property("caretPosition", &InputField::CaretPosition);
  type.Property("isEditing", &InputField::IsEditing);
  type.Event("onValueChanged", &InputField::onValueChanged);
  type.Event("onSubmit", &InputField::onSubmit);
  type.Event("onEndEdit", &InputField::onEndEdit);
}

}  // namespace vexa
