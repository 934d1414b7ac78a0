// GridCell: one cell of a listing grid, its key and its node (null once the node is destroyed).
// A picture cell (TextureItem) holds a picture key, a works cell (HistoryItem) a work key.
#pragma once

#include <string>
#include <utility>

#include "platform/core/fields.h"
#include "platform/core/node.h"

class GridCell {
 public:
  GridCell() = default;
  GridCell(std::string name, engine::Node* item) : name_(std::move(name)), item_(item) {}

  const std::string& name() const { return name_; }
  void setName(std::string value) { name_ = std::move(value); }
  engine::Node* item() const { return item_.get(); }
  void setItem(engine::Node* value) { item_ = value; }

  // As a controller's field: the node follows a clone, the key is dumped.
  void fields(engine::Fields& f) { f("item", item_); }
  const std::string& dumpForm() const { return name_; }

 private:
  std::string name_;
  engine::Ref<engine::Node> item_;
};

class TextureItem : public GridCell {
 public:
  using GridCell::GridCell;
};

class HistoryItem : public GridCell {
 public:
  using GridCell::GridCell;
};
