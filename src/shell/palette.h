// The named colour palette: name → Colour in a fixed order that every colour wheel and random pick counts on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace Pelanor {

class Palette {
 public:
  struct Entry {
    std::string name;
    engine::Color color;
  };

  // Later entries with a name already present are ignored, as a map would refuse them.
  explicit Palette(const std::vector<Entry>& entries);

  // The 55 colours of the colouring side: the first is pre-selected, entry 10 is black, the last white.
  static Palette standard();

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](size_t index) const { return entries_[index]; }
  // Null when no entry has that name.
  const engine::Color* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }

  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Pelanor
