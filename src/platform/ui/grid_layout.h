// GridLayout: places the active children of its node in cells of cellSize, left to right then top to
// bottom from the upper-left corner, inside padding and with spacing between cells (spacing may be
// negative: cells overlap). Children are anchored to the upper-left corner and sized to a cell;
// their scale is left alone. Layout runs every frame tick (it is cheap) and whenever layout() is
// called; with fitHeight / fitWidth the node's rectangle is resized to hold every row / column, so
// a ScrollView can scroll it (give the node a pivot on its top edge to keep the top in place).
#pragma once

#include "platform/core/controller.h"
#include "platform/core/math.h"

namespace engine {

class GridLayout : public ComponentOf<GridLayout, Controller> {
 public:
  enum class Constraint { Flexible, FixedColumnCount };
  struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
  };
  const char* typeName() const override { return "GridLayout"; }
  Padding padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;  // columns, for FixedColumnCount
  bool fitHeight = false, fitWidth = false;

  void layout();
  // Columns for the current width (Flexible: as many whole cells as fit, at least one).
  int columnCount() const;
  // Anchored position (from the upper-left corner) of the cell at this index, for a pivot.
  Vector2 cellPosition(int index, Vector2 pivot = {0.5f, 0.5f}) const;

  void update() override { layout(); }
  void dump(nlohmann::json& out) const override;
};

}  // namespace engine
