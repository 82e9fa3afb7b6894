/*
 * Lays out small trees and compares the place and size of each child as text. Rows and grids run
 * through tables of settings, where the fields in use are printed when a case fails. The nested
 * test then changes one thing at a time and checks that the outer size follows within a single
 * frame.
 */
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"
#include "support/ui/ui_test.h"

namespace vexa {
namespace {

class Layouts : public UiTest {
 protected:
  /// "left,top widthxheight" of each active child.
  static std::string Places(const SceneObject& parent) {
    std::string places;
    for (const Transform* child : parent.GetTransform().Children()) {
      if (!child->Object().IsActive()) continue;
      const RectTransform& rect = child->Object().RequireRectTransform();
      // Subtracting from 0 prints a top of zero as "0", where a plain minus sign would give "-0".
      places += fmt::format("{}{},{} {}x{}", places.empty() ? "" : " | ", rect.OffsetMin().x,
                            0 - rect.OffsetMax().y, rect.Size().x, rect.Size().y);
    }
    return places;
  }
};

TEST_F(Layouts, ARowSharesItsWidth) {
  // Children are 100 x 100 unless the row controls them. In the fourth case the preferred 80 and
  // 60 leave 160 over, all for the flexible child: 220. At width 100 both stand halfway between
  // minimum and preferred, 50 each. At width 10 they keep their minimum and run over the edge.
  const std::tuple<int, const char*, const char*> cases[] = {
      {300, "{spacing: 10, padding: [5, 5, 7, 0]}", "5,7 100x100 | 115,7 100x100"},
      {300, "{childAlignment: LowerRight}", "100,20 100x100 | 200,20 100x100"},
      {300, "{expandWidth: true, childAlignment: MiddleCenter}", "25,10 100x100 | 175,10 100x100"},
      {300, "{controlWidth: true, controlHeight: true}", "0,0 80x30 | 80,0 220x120"},
      {100, "{controlWidth: true}", "0,0 50x100 | 50,0 50x100"},
      {10, "{controlWidth: true}", "0,0 20x100 | 20,0 40x100"},
  };
  for (const auto& [width, fields, places] : cases) {
    const Ref<SceneObject> row = SpawnUi(fmt::format(R"(
      rect: {{sizeDelta: [{}, 120]}}
      components: [RowLayout: {}]
      children:
        - components: [LayoutElement: {{minSize: [20, 0], preferredSize: [80, 30]}}]
        - components: [LayoutElement: {{minSize: [40, 0], preferredSize: [60, 30], flexibleSize: [1, 1]}}])",
                                                     width, fields));
    EXPECT_EQ(Places(*row), places) << fields;
  }
}

TEST_F(Layouts, AGridFillsItsCells) {
  // The grid is 100 x 100, so two cells of 40 with a gap of 10 fit in a row. A fixed column count
  // holds even when it overflows, rows are filled downwards first, and a count of 0 acts as one
  // column, centred at (100 - 40) / 2 = 30.
  const std::pair<const char*, const char*> cases[] = {
      {"constraint: Flexible", "0,0 40x20 | 50,0 40x20 | 0,25 40x20"},
      {"constraint: Columns, constraintCount: 3", "0,0 40x20 | 50,0 40x20 | 100,0 40x20"},
      {"constraint: Rows", "0,0 40x20 | 0,25 40x20 | 50,0 40x20"},
      {"constraint: Columns, constraintCount: 0, childAlignment: UpperCenter",
       "30,0 40x20 | 30,25 40x20 | 30,50 40x20"},
  };
  for (const auto& [fields, places] : cases) {
    const Ref<SceneObject> grid = SpawnUi(fmt::format(R"(
      rect: {{}}
      components: [GridLayout: {{cellSize: [40, 20], spacing: [10, 5], {}}}]
      children: [name: a, name: b, name: c])",
                                                      fields));
    EXPECT_EQ(Places(*grid), places) << fields;
  }
}

/// Covers the same area at any width, as a paragraph does.
struct Paragraph : Component, LayoutSource {
  // The height depends on the width already set, so widths must be laid out before heights are
  // measured. At 200 wide it is 6000 / 200 = 30.
  LayoutSize Measure(int axis) override {
    return {.preferred = axis == 0 ? 1000 : 6000 / Object().RequireRectTransform().Size().x};
  }
};

TEST_F(Layouts, NestedLayoutsFollowTheirContentsWithinTheFrame) {
  const Ref<SceneObject> column = SpawnUi(R"(
    rect: {sizeDelta: [200, 1]}
    components:
      - ColumnLayout: {controlWidth: true, controlHeight: true, spacing: 4}
      - ContentFitter: {verticalFit: Preferred}
    children:
      - name: Body
      - name: Buttons
        components: [RowLayout]
        children:
          - {name: Tall, rect: {sizeDelta: [50, 80]}}
          - {name: Short, rect: {sizeDelta: [50, 20]}}
          - {rect: {sizeDelta: [50, 500]}, components: [LayoutElement: {ignoreLayout: true}]})");
  RectTransform& rect = column->RequireRectTransform();
  ObjectNamed("Body").AddComponent<Paragraph>();
  // Lays out at once, without a frame.
  Layout::RebuildNow(DefaultCanvas().GetRectTransform());
  EXPECT_EQ(Places(*column), "0,0 200x30 | 0,34 100x80");
  // 30 for the body, 4 between and 80 for the taller button. The child of 500 is ignored.
  EXPECT_EQ(rect.Size().y, 114);

  ObjectNamed("Tall").SetActive(false);
  Step();
  // The hidden button no longer counts, so the row shrinks to 20: 30 + 4 + 20.
  EXPECT_EQ(rect.Size().y, 54);
  ObjectNamed("Short").RequireRectTransform().SetSize({50, 40});
  Step();
  EXPECT_EQ(rect.Size().y, 74);
  // Half the width doubles the paragraph to 60, so the column needs 60 + 4 + 40.
  rect.SetSize({100, 0});
  Step();
  EXPECT_EQ(rect.Size().y, 104);
  Destroy(ObjectNamed("Body"));
  Step();
  // With one child left, the spacing goes as well.
  EXPECT_EQ(rect.Size().y, 40);
}

}  // namespace
}  // namespace vexa
