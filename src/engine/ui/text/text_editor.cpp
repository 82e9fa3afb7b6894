/*
 * Edits UTF-16 text while keeping caret and selection valid. Both ends are set in MoveTo, which
 * clamps them to the text and keeps them out of surrogate pairs through Cut; selecting, inserting
 * and erasing build on it.
 */
#include "engine/ui/text/text_editor.h"

#include "engine/base/utf16.h"

namespace vexa {
namespace {

bool SplitsPair(std::u16string_view units, int place) {
  return place > 0 && place < std::ssize(units) && utf16::IsHighSurrogate(units[place - 1]) &&
         utf16::IsLowSurrogate(units[place]);
}

/// ASCII punctuation and white space part words, and so does the ideographic punctuation.
bool IsWordUnit(char16_t c) {
  // Ideographs count as word units, so a Chinese phrase is one word up to its punctuation.
  if (c >= 0x80) return !(c >= 0x3000 && c <= 0x3003) && c != 0xFF0C && c != 0xFF01 && c != 0xFF1F;
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

/// Walks from `place` over the units that are, or are not, part of a word.
int Skip(std::u16string_view units, int place, int direction, bool overWord) {
  const int last = direction < 0 ? 0 : static_cast<int>(units.size());
  while (place != last && IsWordUnit(units[direction < 0 ? place - 1 : place]) == overWord)
    place += direction;
  return place;
}

}  // namespace

std::u16string_view TextEditor::Cut(std::u16string_view units, int length) {
  // The bool counts as 1: a length of 2 that would halve a pair keeps 1 unit. Negative lengths
  // give nothing.
  return units.substr(0, std::max(0, length - SplitsPair(units, length)));
}

void TextEditor::SetUnits(std::u16string units) {
  _units = std::move(units);
  MoveTo(_caret, false);
}

std::u16string_view TextEditor::Selected() const {
  return std::u16string_view(_units).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEditor::MoveTo(int place, bool extend) {
  _caret = static_cast<int>(Cut(_units, std::max(place, 0)).size());
  if (!extend) _anchor = _caret;
}

void TextEditor::Move(int direction, Step step, bool extend) {
  // A plain character step only collapses the selection to the end it points at.
  if (HasSelection() && !extend && step == Step::Character) {
    MoveTo(direction < 0 ? SelectionStart() : SelectionEnd(), false);
  } else {
    MoveTo(Beside(_caret, direction, step), extend);
  }
}

void TextEditor::Select(int start, int end) {
  MoveTo(start, false);
  MoveTo(end, true);
}

void TextEditor::SelectWordAt(int place) {
  MoveTo(place, false);
  // Both ends are found from the caret before Select moves it. With no word on either side the
  // selection is empty.
  Select(Skip(_units, _caret, -1, true), Skip(_units, _caret, 1, true));
}

void TextEditor::Insert(std::u16string_view units, int limit) {
  const int start = SelectionStart();
  const int replaced = SelectionEnd() - start;
  // Replaced units make room: with limit 10, length 9 and 2 selected, 3 units fit. A text already
  // over the limit gives a negative length, so nothing is added.
  if (limit > 0) units = Cut(units, limit - (Length() - replaced));
  _units.replace(start, replaced, units);
  MoveTo(start + static_cast<int>(units.size()), false);
}

void TextEditor::Erase(int direction, Step step) {
  // At the text's edge the move is clamped, nothing is selected, and the empty insertion changes
  // nothing.
  if (!HasSelection()) Move(direction, step, true);
  Insert({}, 0);
}

int TextEditor::Beside(int place, int direction, Step step) const {
  // Passes the gap, then the word: in "ab, cd" going back from 6 leads to 4, then to 0.
  if (step == Step::Word) return Skip(_units, Skip(_units, place, direction, false), direction, true);
  return place + direction * (SplitsPair(_units, place + direction) ? 2 : 1);
}

}  // namespace vexa
