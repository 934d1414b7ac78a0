// Snapshots of an own-space bake that no longer have a texture, kept deflated in memory within a
// budget of their own, so an undo deeper than the kept textures starts from a picture near it
// rather than from a blank page.
//
// Pixels come in whole (read back once) and are deflated a slice a frame (work()); past the
// budget (raw pixels waiting included) the oldest are thinned first, so their spacing doubles
// while the newest stay dense.
// Reading one back is also done a slice at a time (unpack()), or all at once when an undo needs it
// this frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class PackedSnapshots {
 public:
  // Everything held counts: the deflated ones and the one still in raw pixels.
  static constexpr size_t kBudget = size_t(8) << 20;
  // Raw bytes deflated, or inflated, a step: deflating is slower and can wait (a snapshot leaves
  // the textures every few items); reading back goes ahead of undos a child taps.
  static constexpr size_t kPackSlice = 64 << 10, kUnpackSlice = 256 << 10;

  PackedSnapshots() : PackedSnapshots(kBudget) {}
  explicit PackedSnapshots(size_t budget);
  ~PackedSnapshots();
  PackedSnapshots(PackedSnapshots&&) noexcept;
  PackedSnapshots& operator=(PackedSnapshots&&) noexcept;

  // The snapshot after `items` items, `width` ARGB words a row, top row first. Newer than every
  // one held; one already held for that many items is kept as it is.
  void add(size_t items, std::vector<uint32_t> pixels, int width, int height);
  bool has(size_t items) const;
  // Deflates a slice of the one still in raw pixels; finish() all of it.
  void work();
  void finish();
  // Forgets those of more than `kept` items (undone or changed).
  void dropAbove(size_t kept);
  void clear();
  // The newest of fewer than `below` items.
  std::optional<size_t> newestBelow(size_t below) const;

  // Rows of a snapshot handed out in order: (first row, rows, pixels).
  using Rows = std::function<void(int, int, const uint32_t*)>;
  // Starts reading the one of `items` items back (the one already being read is kept on).
  bool startUnpack(size_t items);
  std::optional<size_t> unpacking() const;
  void stopUnpack();
  // Hands out the next slice (or, with `all`, the rest); true once the last row is out. A read
  // whose snapshot was dropped or thinned meanwhile ends with false and unpacking() empty.
  bool unpack(const Rows& rows, bool all = false);

  size_t bytes() const;  // held, deflated or raw
  size_t count() const { return shots_.size(); }
  std::vector<size_t> items() const;  // oldest first

  // Which one to drop to save memory: of those at the finest spacing (the fewest trailing zero
  // bits in their count of items), the oldest; so the oldest thin first and their spacing doubles.
  // `items` oldest first. Public for its tests.
  static size_t thinnest(const std::vector<size_t>& items);

 private:
  struct Shot;
  struct Reader;
  void thin();
  size_t budget_;
  std::vector<std::unique_ptr<Shot>> shots_;  // oldest first
  std::unique_ptr<Reader> reader_;
};

}  // namespace engine
