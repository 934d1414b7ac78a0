/*
 * Holds pictures keyed by item count and moves them through zlib in slices. add() appends raw
 * pixels, work() deflates the last entry, and thin() drops older entries while the total is over
 * budget. A single reader streams one entry's rows in order, from raw pixels or by inflating. It
 * points into a shot that shots_ owns, so code that removes that shot must reset the reader first.
 * Only the last entry may still be raw.
 */
#include "platform/render/packed_snapshots.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

// Level 1: measured on real works (flat fills and crayon strokes) it deflates a picture 3–10 times
// faster than the default level, to 2–10 % of its size.
struct PackedSnapshots::Shot {
  size_t items = 0;
  int width = 0, height = 0;
  std::vector<uint32_t> raw;     // until deflated
  std::vector<uint8_t> packed;
  z_stream zs{};
  bool deflating = false;
  size_t rawDone = 0;  // bytes fed to the deflater

  // A shot can be dropped halfway through deflating, with zlib's state still allocated.
  ~Shot() {
    if (deflating) deflateEnd(&zs);
  }
  // Empty raw pixels mark the end of the work, after success and after giveUp() alike; usable()
  // tells the two apart.
  bool finished() const { return raw.empty(); }
  size_t rawBytes() const { return size_t(width) * size_t(height) * 4; }

  // Feeds up to `bytes` more; true once done (or given up: a failure keeps nothing).
  bool deflateSome(size_t bytes) {
    if (finished()) return true;
    if (!deflating) {
      if (deflateInit(&zs, 1) != Z_OK) return giveUp();
      deflating = true;
      packed.reserve(rawBytes() / 16);
    }
    const size_t n = std::min(bytes, rawBytes() - rawDone);
    zs.next_in = reinterpret_cast<Bytef*>(raw.data()) + rawDone;
    zs.avail_in = uInt(n);
    rawDone += n;
    // The call that feeds the last bytes also finishes the stream. With 64 KB slices, a 1000 x
    // 1000 picture (4,000,000 bytes) takes 62 calls.
    const int flush = rawDone == rawBytes() ? Z_FINISH : Z_NO_FLUSH;
    int r = Z_OK;
    do {
      if (packed.size() == packed.capacity()) packed.reserve(packed.capacity() * 2 + 4096);
      const size_t at = packed.size();
      // Opens the whole capacity for deflate to write into, then cuts off what it left unused:
      // with capacity 1000 and 600 bytes held, 400 are offered, and if 150 remain the size becomes
      // 850.
      packed.resize(packed.capacity());
      zs.next_out = packed.data() + at;
      zs.avail_out = uInt(packed.size() - at);
      r = deflate(&zs, flush);
      packed.resize(packed.size() - zs.avail_out);
      // Z_BUF_ERROR is let through: it only means no progress was possible, as when the previous
      // round filled the output exactly.
      if (r == Z_STREAM_ERROR) return giveUp();
    } while (zs.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
    if (flush != Z_FINISH) return false;
    deflateEnd(&zs);
    deflating = false;
    // Swapping frees the memory, where clear() would keep the capacity that bytes() counts.
    std::vector<uint32_t>().swap(raw);
    packed.shrink_to_fit();
    return true;
  }
  // Returns true so that deflateSome() reports the work as over; work() then finds the shot
  // unusable and removes it.
  bool giveUp() {
    if (deflating) deflateEnd(&zs);
    deflating = false;
    std::vector<uint32_t>().swap(raw);
    std::vector<uint8_t>().swap(packed);
    return true;
  }
  bool usable() const { return !raw.empty() || !packed.empty(); }
};

struct PackedSnapshots::Reader {
  const Shot* shot = nullptr;
  z_stream zs{};
  bool inflating = false;
  int row = 0;
  std::vector<uint32_t> rows;

  ~Reader() {
    if (inflating) inflateEnd(&zs);
  }
};

PackedSnapshots::PackedSnapshots(size_t budget) : budget_(budget) {}
// Defaulted here because unique_ptr needs Shot and Reader complete to delete them. Moving keeps
// the reader's pointer good, since the shots themselves stay where they are on the heap.
PackedSnapshots::~PackedSnapshots() = default;
PackedSnapshots::PackedSnapshots(PackedSnapshots&&) noexcept = default;
PackedSnapshots& PackedSnapshots::operator=(PackedSnapshots&&) noexcept = default;

void PackedSnapshots::add(size_t items, std::vector<uint32_t> pixels, int width, int height) {
  if (has(items) || width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return;
  // work() looks only at the last entry, so an earlier one left raw would never be deflated.
  finish();  // one in raw pixels at a time
  auto shot = std::make_unique<Shot>();
  shot->items = items;
  shot->width = width;
  shot->height = height;
  shot->raw = std::move(pixels);
  shots_.push_back(std::move(shot));
  thin();  // its raw pixels count until deflated
}

bool PackedSnapshots::has(size_t items) const {
  return std::any_of(shots_.begin(), shots_.end(), [&](const auto& s) { return s->items == items; });
}

void PackedSnapshots::work() {
  if (shots_.empty() || shots_.back()->finished()) return;
  Shot& s = *shots_.back();
  if (reader_ && reader_->shot == &s) return;  // read from its raw pixels first: they stay till then
  if (!s.deflateSome(kPackSlice)) return;
  if (!s.usable()) {
    dropAbove(s.items - 1);
    return;
  }
  thin();
}

void PackedSnapshots::finish() {
  // work() does nothing while the reader is on the raw shot, so without this reset the loop below
  // would never end.
  if (reader_ && !shots_.empty() && reader_->shot == shots_.back().get()) reader_.reset();
  while (!shots_.empty() && !shots_.back()->finished()) work();
}

void PackedSnapshots::thin() {
  // The newest stays: it lies next to the oldest texture.
  while (bytes() > budget_ && shots_.size() > 1) {
    std::vector<size_t> older;
    for (size_t i = 0; i + 1 < shots_.size(); ++i) older.push_back(shots_[i]->items);
    // The list leaves out only the last shot, so an index into it is also valid in shots_.
    const size_t i = thinnest(older);
    if (reader_ && reader_->shot == shots_[i].get()) reader_.reset();
    shots_.erase(shots_.begin() + std::ptrdiff_t(i));
  }
}

// With 4, 5, 6, 7 the trailing zero bits are 2, 0, 1, 0, so 5 goes first, then 7, then 6. The
// strict comparison lets the older one win a tie.
size_t PackedSnapshots::thinnest(const std::vector<size_t>& items) {
  size_t best = 0;
  for (size_t i = 1; i < items.size(); ++i)
    if (std::countr_zero(items[i]) < std::countr_zero(items[best])) best = i;
  return best;
}

void PackedSnapshots::dropAbove(size_t kept) {
  while (!shots_.empty() && shots_.back()->items > kept) {
    if (reader_ && reader_->shot == shots_.back().get()) reader_.reset();
    shots_.pop_back();
  }
}

void PackedSnapshots::clear() {
  reader_.reset();
  shots_.clear();
}

std::optional<size_t> PackedSnapshots::newestBelow(size_t below) const {
  for (auto it = shots_.rbegin(); it != shots_.rend(); ++it)
    if ((*it)->items < below) return (*it)->items;
  return std::nullopt;
}

bool PackedSnapshots::startUnpack(size_t items) {
  // Asking again for the same snapshot keeps the rows already read; another one starts at row 0.
  if (reader_ && reader_->shot->items == items) return true;
  reader_.reset();
  for (const auto& s : shots_)
    if (s->items == items) {
      reader_ = std::make_unique<Reader>();
      reader_->shot = s.get();
      return true;
    }
  return false;
}

std::optional<size_t> PackedSnapshots::unpacking() const {
  return reader_ ? std::optional<size_t>(reader_->shot->items) : std::nullopt;
}

void PackedSnapshots::stopUnpack() { reader_.reset(); }

bool PackedSnapshots::unpack(const Rows& rows, bool all) {
  if (!reader_) return false;
  Reader& r = *reader_;
  const Shot& s = *r.shot;
  const size_t rowBytes = size_t(s.width) * 4;
  // At 1000 pixels wide a row is 4000 bytes, so a slice is 65 rows; a row larger than the slice
  // still goes out alone.
  const int slice = all ? s.height : std::max(1, int(kUnpackSlice / rowBytes));
  const int n = std::min(slice, s.height - r.row);
  if (!s.finished()) {  // still raw: read the rows straight from there
    rows(r.row, n, s.raw.data() + size_t(r.row) * size_t(s.width));
  } else {
    if (!r.inflating) {
      if (inflateInit(&r.zs) != Z_OK) return reader_.reset(), false;
      r.inflating = true;
      // The whole deflated stream is given once. zlib keeps its place between calls, which is why
      // rows can only come out in order.
      r.zs.next_in = const_cast<Bytef*>(s.packed.data());
      r.zs.avail_in = uInt(s.packed.size());
    }
    r.rows.resize(size_t(n) * size_t(s.width));
    r.zs.next_out = reinterpret_cast<Bytef*>(r.rows.data());
    r.zs.avail_out = uInt(size_t(n) * rowBytes);
    const int z = inflate(&r.zs, Z_SYNC_FLUSH);
    // The output must be filled exactly: a short or damaged stream ends the read, though rows from
    // earlier slices have already been handed out.
    if ((z != Z_OK && z != Z_STREAM_END) || r.zs.avail_out != 0) return reader_.reset(), false;
    rows(r.row, n, r.rows.data());
  }
  r.row += n;
  if (r.row < s.height) return false;
  reader_.reset();
  return true;
}

// Counts capacity rather than size, so spare room in the vectors also weighs on the budget.
size_t PackedSnapshots::bytes() const {
  size_t n = 0;
  for (const auto& s : shots_) n += s->raw.capacity() * 4 + s->packed.capacity();
  return n;
}

std::vector<size_t> PackedSnapshots::items() const {
  std::vector<size_t> out;
  for (const auto& s : shots_) out.push_back(s->items);
  return out;
}

}  // namespace engine
