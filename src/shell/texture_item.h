// One cell of the picture grid: its picture key and its node (null once the node is destroyed).
#pragma once

#include <string>
#include <utility>

#include "platform/core/node.h"

class TextureItem {
 public:
  TextureItem() = default;
  TextureItem(std::string name, engine::Node* item) : name_(std::move(name)), item_(item) {}

  const std::string& name() const { return name_; }
  void setName(std::string value) { name_ = std::move(value); }
  engine::Node* item() const { return item_.get(); }
  void setItem(engine::Node* value) { item_ = value; }

 private:
  std::string name_;
  engine::Ref<engine::Node> item_;
};
