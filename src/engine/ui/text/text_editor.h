#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vexa {

/// A text being edited, with its caret and selection. Places count UTF-16 units and never fall inside a
/// surrogate pair.
class TextEditor {
 public:
  enum class Step { Character, Word };

  const std::u16string& Units() const { return _units; }
  int Length() const { return static_cast<int>(_units.size()); }
  /// Keeps the caret where it is, as far as the new text reaches.
  void SetUnits(std::u16string units);

  int Caret() const { return _caret; }
  int SelectionStart() const { return std::min(_anchor, _caret); }
  int SelectionEnd() const { return std::max(_anchor, _caret); }
  bool HasSelection() const { return _anchor != _caret; }
  std::u16string_view Selected() const;

  /// With `extend` the selection keeps its other end; without, it ends.
  void MoveTo(int place, bool extend);
  /// `direction` is -1 or 1.
  void Move(int direction, Step step, bool extend);
  void Select(int start, int end);
  void SelectWordAt(int place);

  /// Replaces the selection with as much as fits the limit; 0 is no limit.
  void Insert(std::u16string_view units, int limit);
  /// Erases the selection, or without one a step from the caret.
  void Erase(int direction, Step step);

  /// At most that many units, without half of a pair.
  static std::u16string_view Cut(std::u16string_view units, int length);

 private:
  int Beside(int place, int direction, Step step) const;

  std::u16string _units;
  int _caret = 0;
  int _anchor = 0;
};

}  // namespace vexa
