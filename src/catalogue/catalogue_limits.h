// What a catalogue may hold. A content server is outside input: these bound the memory, the time
// and the log that any catalogue file can cost, far above what a real catalogue needs. Beyond a
// limit the rest of the file is ignored with one log line, never an error for the child.
#pragma once

#include <cstddef>

namespace Pelanor::limits {

// A catalogue needs 4 levels ("images.json": object, array, entry, name). Anything deeper is not a
// catalogue; the read stops there, so no later walk of the entries can recurse without end.
inline constexpr int kMaxJsonDepth = 32;
// Entries read from one list file, good or bad; the rest of the file is not even parsed, so a huge
// list costs no more than this many entries.
inline constexpr size_t kMaxListEntries = 10'000;
// Album buttons on the chooser: each is a card with its own images; 200 is many pages of them.
inline constexpr size_t kMaxAlbums = 200;
// Pictures in one album's grid: each cell is a line image fetched and kept while the album shows.
inline constexpr size_t kMaxPicturesPerAlbum = 500;
// Line images of one album fetched at once, and the time each may take: a server silent on its
// pictures costs the child seconds, not a minute per picture.
inline constexpr size_t kParallelLineImages = 4;
inline constexpr long kLineImageTimeoutSeconds = 8;
// Skipped entries quoted one by one in the log before the rest are only counted.
inline constexpr size_t kQuotedSkips = 5;
// How much of a skipped entry's text a log line quotes.
inline constexpr size_t kQuotedEntryBytes = 80;

}  // namespace Pelanor::limits
