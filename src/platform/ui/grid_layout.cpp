/*
 * Each layout pass numbers the active children, turns each number into a column and row, and
 * writes the child's anchors, size and position. The column count comes from the node's own width
 * unless it is fixed, and the optional fitting at the end resizes that same node, so a new width
 * feeds the next pass.
 */
#include "platform/ui/grid_layout.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/node.h"

namespace engine {

int GridLayout::columnCount() const {
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  const Node* n = node();
  if (!n) return 1;
  const float avail = n->rectSize().x - static_cast<float>(padding.left + padding.right);
  // The last cell in a row needs no gap after it, so one spacing is added to the width before
  // dividing: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
  const float step = cellSize.x + spacing.x;
  // Negative spacing can cancel the cell width; this avoids dividing by zero or less.
  if (!(step > 0)) return 1;
  // A hair of slack so a width made for exactly k cells holds k.
  return std::max(1, static_cast<int>(std::floor((avail + spacing.x + 0.001f) / step)));
}

Vector2 GridLayout::cellPosition(int index, Vector2 pivot) const {
  const int cols = columnCount();
  const int col = index % cols, row = index / cols;
  const float left = static_cast<float>(padding.left) + static_cast<float>(col) * (cellSize.x + spacing.x);
  const float top = static_cast<float>(padding.top) + static_cast<float>(row) * (cellSize.y + spacing.y);
  // Y grows upward, so lower rows are more negative. With 2 columns of 100 by 100 cells, no
  // padding or spacing and a centred pivot, index 3 is column 1, row 1, at (150, -150).
  return {left + pivot.x * cellSize.x, -top - (1 - pivot.y) * cellSize.y};
}

void GridLayout::layout() {
  Node* n = node();
  if (!n) return;
  if (!n->hasRect()) n->rect();
  int count = 0;
  for (auto& child : n->children()) {
    // Inactive children take no index, so they leave no hole in the grid.
    if (!child->activeSelf()) continue;
    RectTransform& r = child->rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.sizeDelta = cellSize;
    r.anchoredPosition = cellPosition(count, r.pivot);
    ++count;
  }
  if (!fitHeight && !fitWidth) return;
  const int cols = columnCount();
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows. No children give 0 rows, and the
  // extent is then padding alone.
  const int rows = (count + cols - 1) / cols;
  const int usedCols = std::min(count, cols);
  auto extent = [](int cells, float cell, float gap, int padA, int padB) {
    return static_cast<float>(padA + padB) + (cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f);
  };
  Vector2 size = n->rectSize();
  if (fitHeight) size.y = extent(rows, cellSize.y, spacing.y, padding.top, padding.bottom);
  if (fitWidth) size.x = extent(usedCols, cellSize.x, spacing.x, padding.left, padding.right);
  if (size != n->rectSize()) n->setRectSize(size);
}

void GridLayout::dump(nlohmann::json& out) const {
  Component::dump(out);
  out["cellSize"] = {cellSize.x, cellSize.y};
  out["spacing"] = {spacing.x, spacing.y};
  out["padding"] = {padding.left, padding.right, padding.top, padding.bottom};
  out["columns"] = columnCount();
}

}  // namespace engine
