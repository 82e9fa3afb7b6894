/*
 * Lays the text out and moves its characters, each time the mesh is rebuilt. A layout finds the
 * tags, bends the quads and records the result; later rebuilds start from those records and add
 * the motion of the moment. For each letter the path runs from its rank in the starting order to
 * its progress, then to a curve sample and an alpha, and last to its four vertices. FindTags must
 * run before LayOut, which needs its lists, and the records must exist before anything is
 * animated. The stage and `_x` come from the clock, which hears through EndPass that a pass is
 * over.
 */
#include "ui/widgets/text_effects/magic_text.h"

// A character is a quad: 0 is its upper left corner, 1 the upper right, 2 the lower right, 3 the lower left.
namespace kq {
namespace {

constexpr int kCorners = 4;

// Also works on an index into the whole mesh, as quads begin at multiples of four: 5 is an upper
// corner, 6 a lower one.
bool IsUpper(int vertex) {
  return vertex % kCorners < 2;
}

/// Anticlockwise.
Vector3 Turned(Vector3 v, float radians) {
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  // A quarter turn takes (1, 0) to (0, 1); z passes through unchanged.
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
}

}  // namespace

void MagicText::ModifyMesh(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  if (!_text) return;
  // Underlines follow the characters' quads, and stay as they are.
  const TextGenerator& generator = _text->Generator();
  const int characters = std::min(mesh.VertexCount() / kCorners, generator.VisibleCharacterCount());
  if (characters == 0) return;
  const std::span<UiVertex> vertices = mesh.Vertices().first(characters * kCorners);

  // Another number of characters makes the old records useless, and the stages start over.
  if (!_verticesOriPos.empty() && _verticesOriPos.size() != vertices.size()) ClearRecords();
  // Stores the new version while comparing the old, so this is true for one rebuild per change. If
  // the vertex count is the same, the text is laid out anew but its stage goes on.
  const bool rearranged = std::exchange(_recordedVersion, generator.Version()) != generator.Version();
  if (rearranged || _verticesOriPos.empty() || _curStage == Stage::Layout) {
    FindTags(characters);
    LayOut(mesh);
  }
  if (_curStage == Stage::Layout) PrepareSwitch();
  const int letters = static_cast<int>(_letters.size());
  // Made on first need and kept until FindTags clears it, so that a letter holds its rank from
  // frame to frame.
  if (_now.order == OrderType::Random && _randomOrderList.empty())
    _randomOrderList = GetRandomOrder(characters * kCorners, letters * kCorners);

  const bool moves = IsEnabled(_curStage);
  for (const int character : _letters) {
    const float progress = Progress(RankOf(character));
    const float sample = SampleFromAnimCurve(progress);
    // Clamped because a curve may overshoot, and the result must fit a byte. 0.5 becomes 127.
    const auto alpha = static_cast<std::uint8_t>(Clamp01(SampleAlpha(progress)) * 255);
    for (int index = character * kCorners; index < (character + 1) * kCorners; ++index) {
      UiVertex& vertex = vertices[index];
      // The bend of the layout lives only in the records once LayOut is skipped, so positions are
      // taken from there before any motion is added.
      vertex.position = _verticesOriPos[index];
      // While a fade-in is awaited, progress is -1 and alpha 0, which keeps the text hidden
      // through the awake delay.
      if (_isFadeIn || _isFadeout) vertex.color.a = alpha;
      if (moves && sample != INVALID) Animate(vertex, index, sample, progress);
    }
  }
  // The letter of the highest rank ends last. With 5 letters, an interval of 0.3 and speed 2, it
  // starts at `_x` = 2.4 and ends the pass at 3.4. A text of tags alone is timed like a single
  // letter.
  if (moves && _isPlaying && !_onceEnd && Progress(std::max(letters - 1, 0)) >= CURVE_MAX_TIME) EndPass();
}

void MagicText::ClearRecords() {
  KQ_PATCHABLE(void, this);
  // An empty list is the sign by which ModifyMesh knows that it must lay out; the other records
  // are refilled then.
  _verticesOriPos.clear();
  _curStage = Stage::Layout;
}

void MagicText::FindTags(int characters) {
  KQ_PATCHABLE(void, this, characters);
  const std::vector<TagMatch> tags =
      _text->IsRichText() ? MagicTextUtils::FindTags(_text->ShownText()) : std::vector<TagMatch>();
  _letters.clear();
  _lettersBefore.clear();
  _randomOrderList.clear();
  auto tag = tags.begin();
  // Tags have quads too, and are matched by index. For `<b>Hi</b>` the letters are 3 and 4, and
  // the counts before each character are 0, 0, 0, 0, 1, 2, 2, 2, 2.
  for (int character = 0; character < characters; ++character) {
    // One step is enough even for adjacent tags, since no tag is empty.
    if (tag != tags.end() && character == tag->Index + tag->Length) ++tag;
    _lettersBefore.push_back(static_cast<int>(_letters.size()));
    if (tag == tags.end() || character < tag->Index) _letters.push_back(character);
  }
}

std::vector<int> MagicText::GetRandomOrder(int len, int validLen) {
  KQ_PATCHABLE(std::vector<int>, this, len, validLen);
  std::vector<int> movable;
  for (int quad = 0; quad < len / kCorners; ++quad) {
    const bool known = quad < static_cast<int>(_lettersBefore.size());
    // The search needs `_letters` in ascending order, as FindTags builds it. Quads beyond the last
    // layout count as letters.
    if (!known || std::binary_search(_letters.begin(), _letters.end(), quad)) movable.push_back(quad);
  }
  return MagicTextUtils::ShuffleQuads(len, movable, validLen / kCorners);
}

void MagicText::Record(std::span<const UiVertex> vertices) {
  KQ_PATCHABLE(void, this, vertices);
  _verticesOriPos.clear();
  _verticleYDir.clear();
  _centerPos.clear();
  for (std::size_t first = 0; first < vertices.size(); first += kCorners) {
    const auto at = [&](int corner) { return vertices[first + corner].position; };
    const Vector3 left = Normalized(at(0) - at(3));
    const Vector3 right = Normalized(at(1) - at(2));
    _verticesOriPos.insert(_verticesOriPos.end(), {at(0), at(1), at(2), at(3)});
    // Follows the corner order: 0 and 3 share the left edge, 1 and 2 the right. There is one
    // direction per vertex but one center per quad.
    _verticleYDir.insert(_verticleYDir.end(), {left, right, right, left});
    _centerPos.push_back((at(0) + at(2)) / 2);
  }
}

float MagicText::Spread(int character) const {
  KQ_PATCHABLE(float, this, character);
  // Three letters give 1, 0 and -1; four give 1.5, 0.5, -0.5 and -1.5.
  return (static_cast<float>(_letters.size()) - 1) / 2 - static_cast<float>(_lettersBefore[character]);
}

void MagicText::LayOut(MeshBuilder& mesh) {
  KQ_PATCHABLE(void, this, mesh);
  const std::span<UiVertex> vertices = mesh.Vertices().first(_lettersBefore.size() * kCorners);
  // BendToCircle reads the centers from this first record, and for the Normal layout it is the
  // final one.
  Record(vertices);
  if (layout == Layout::Normal) return;
  if (layout == Layout::Circle) BendToCircle(mesh);
  for (const int character : _letters) {
    const std::span<UiVertex> quad = vertices.subspan(character * kCorners, kCorners);
    Vector3 upper;
    if (layout == Layout::Italic) upper = {_italicFactor, 0};
    if (layout == Layout::Perspective) {
      // With y = 2 and three letters, the upper corners shift by 2, 0 and -2, so the outer letters
      // lean inwards.
      upper = {_perspectiveFactor.y * Spread(character), _strethFactor};
      quad[2].position.x += _perspectiveFactor.x;
      quad[3].position.x -= _perspectiveFactor.x;
    }
    quad[0].position += upper;
    quad[1].position += upper;
  }
  // Taken again so that the motion starts from the bent quads and follows their slanted edges.
  Record(vertices);
}

void MagicText::BendToCircle(MeshBuilder& mesh) const {
  KQ_PATCHABLE(void, this, mesh);
  Vector3 middle;
  for (const Vector3 center : _centerPos) middle += center / static_cast<float>(_centerPos.size());
  const Vector3 spoke{0, _radius};
  for (const int character : _letters) {
    // The circle's center lies one radius below the middle of the text. A letter is placed at the
    // top and turned from there, so its spacing comes from the angle alone: at 10 degrees, a
    // spread of 1 stands 10 degrees to the left.
    const float radians = _angle * Spread(character) * kRadiansPerDegree;
    for (UiVertex& vertex : mesh.Vertices().subspan(character * kCorners, kCorners))
      vertex.position = middle - spoke + Turned(spoke + vertex.position - _centerPos[character], radians);
  }
}

int MagicText::RankOf(int character) const {
  KQ_PATCHABLE(int, this, character);
  if (_now.order == OrderType::Back) return static_cast<int>(_letters.size()) - 1 - _lettersBefore[character];
  // Letters are shuffled only among themselves, so this yields another letter and the ranks stay
  // distinct. ModifyMesh must have filled the list before.
  if (_now.order == OrderType::Random) character = _randomOrderList.at(character * kCorners) / kCorners;
  return _lettersBefore.at(character);
}

float MagicText::Progress(int rank) const {
  KQ_PATCHABLE(float, this, rank);
  // Nothing has started while the first stage is still awaited.
  if (_curStage == Stage::Layout) return -1;
  // The interval is in seconds, and the speed turns it into curves: rank 3 at 0.3 seconds and
  // speed 2 starts once `_x` reaches 1.8.
  return _x - static_cast<float>(rank) * _now.perTextInterval * _now.perTextSpeed;
}

float MagicText::SampleFromAnimCurve(float progress) const {
  KQ_PATCHABLE(float, this, progress);
  // A sample of 0 leaves Jump, Rotate, Stretch and Color at rest while the text is paused or
  // stopped.
  if (!_isPlaying) return 0;
  if (progress < CURVE_MIN_TIME && (_isFadeIn || _isFadeout)) return INVALID;
  return _now.type == Type::Normal ? 1 : _now.animCurve.Evaluate(progress);
}

float MagicText::SampleAlpha(float progress) const {
  KQ_PATCHABLE(float, this, progress);
  // In Back order the alpha curve is read from its end, and upside down.
  float arrived = _now.order == OrderType::Back ? 1 - alphaCurve_1.Evaluate(1 - progress)
                                                : alphaCurve_1.Evaluate(progress);
  // Before its start a letter has not arrived, whatever the curve gives there. In stage 3 that
  // means fully visible.
  if (progress < CURVE_MIN_TIME) arrived = 0;
  return _curStage == Stage::Fadeout ? 1 - arrived : arrived;
}

Vector2 MagicText::Slide(float progress) const {
  KQ_PATCHABLE(Vector2, this, progress);
  if (!_now.openPosOffset || progress < CURVE_MIN_TIME || progress > CURVE_MAX_TIME) return {};
  // An offset of 40 at progress 0.25 gives 30 on the way in and 10 on the way out.
  return _now.posOffset * (_isFadeout ? progress : 1 - progress);
}

void MagicText::Animate(UiVertex& vertex, int index, float sample, float progress) const {
  KQ_PATCHABLE(void, this, vertex, index, sample, progress);
  // These two would not rest at a sample of 0: Scale would take its full factor, and Normal would
  // still slide.
  if (!_isPlaying && (_now.type == Type::Normal || _now.type == Type::Scale)) return;
  const Vector3 center = _centerPos[index / kCorners];
  const float reach = sample * _now.animFactor;
  Vector3& position = vertex.position;
  switch (_now.type) {
    case Type::Normal:
      break;
    case Type::Jump:
      position +=
          (layout == Layout::Circle || layout == Layout::Perspective ? _verticleYDir[index] : Vector3::Up()) *
          reach;
      break;
    case Type::Rotate:
      // Samples 0 and 1 both show the letter upright; 0.75 turns it by a quarter.
      position = center + Turned(position - center, 2 * kPi * (1 - sample));
      break;
    case Type::Scale:
      // A sample of exactly 0 means the whole factor, not a size of nothing. With a factor of 2, a
      // sample of 0.5 gives the natural size.
      position = center + (position - center) * (sample == 0 ? _now.animFactor : reach);
      break;
    case Type::Stretch:
      // The lower corners stay put, so the letter grows from its foot.
      if (IsUpper(index))
        position += (layout == Layout::Normal ? Vector3::Up() : _verticleYDir[index]) * reach;
      break;
    case Type::Color: {
      const Color32 blend = Lerp(_originColor, _now.textColor, Clamp01(sample)).ToColor32();
      // Keeps the alpha that ModifyMesh has just written for the fade.
      vertex.color = {blend.r, blend.g, blend.b, vertex.color.a};
      return;
    }
  }
  position += WithZ(Slide(progress));
}

}  // namespace kq
