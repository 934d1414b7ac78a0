/*
 * Collects rows in the order they are added, has the benchmark library time them, and prints one
 * table as aligned text and, if a path is given, as Markdown. timedRow only registers its work,
 * while valueRow and skippedRow store rows that are already complete, so all must be called before
 * runAndPrint. A benchmark's name is the key that leads a reported median back to its row and
 * side.
 */
#include "table.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace bench {
namespace {

// Marks a figure that was not measured, since 0 can be a real result. NaN never equals itself, so
// test for it with std::isnan.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct Row {
  RowSpec spec;
  double ours = kNone, peer = kNone;
  bool same = true;
  std::string why;
  std::function<bool(std::string&)> check;  // run once, before the row's first timing
};

// Refer to rows by index: a later push_back may move them.
std::vector<Row>& rows() {
  static std::vector<Row> r;
  return r;
}

// Benchmark name → (row, side).
std::map<std::string, std::pair<size_t, bool>>& sides() {
  static std::map<std::string, std::pair<size_t, bool>> s;
  return s;
}

benchmark::TimeUnit unitOf(const std::string& u) { return u == "us" ? benchmark::kMicrosecond : benchmark::kMillisecond; }

void registerSide(size_t row, bool ours, const Timed& fn) {
  const RowSpec& spec = rows()[row].spec;
  const std::string name = spec.work + (spec.peerName.empty() ? "" : " vs " + spec.peerName) + (ours ? " / ours" : " / peer");
  // Names must be unique across the table, or the later row takes over the earlier one's entry.
  sides()[name] = {row, ours};
  auto* b = benchmark::RegisterBenchmark(name.c_str(), [fn, row](benchmark::State& state) {
    Row& r = rows()[row];
    // The library enters this function again for each repetition and for the peer side, so the
    // check is cleared once it has run. It stays outside the timed loop, and a failure does not
    // stop the timing.
    if (r.check) {
      r.same = r.check(r.why);
      r.check = nullptr;
    }
    // fn returns the seconds it measured itself, so its own preparation can stay out of the
    // figure.
    for (auto _ : state) state.SetIterationTime(fn());
  });
  b->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(unitOf(spec.unit));
  // The library does not allow a fixed iteration count together with a minimum time.
  if (spec.iterations > 0) b->Iterations(spec.iterations);
  else b->MinTime(0.2);
}

// Keeps the medians as they are reported.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      // function_name is the name as registered, without suffixes such as the repetition count, so
      // it matches the key in sides().
      auto it = sides().find(run.run_name.function_name);
      if (it == sides().end()) continue;
      Row& row = rows()[it->second.first];
      (it->second.second ? row.ours : row.peer) = run.GetAdjustedRealTime();
    }
  }
};

std::string number(double v) {
  if (std::isnan(v)) return "–";
  char buf[32];
  std::snprintf(buf, sizeof buf, v >= 100 ? "%.0f" : v >= 10 ? "%.1f" : v >= 1 ? "%.2f" : "%.3f", v);
  return buf;
}

std::string goalText(const RowSpec& s) {
  switch (s.goal) {
    case Goal::RatioAtMost: return "ratio ≤ " + number(s.limit);
    case Goal::OursAtMost: return "ours ≤ " + number(s.limit) + " " + s.unit;
    case Goal::Shown: return "";
  }
  return "";
}

// The failed check comes first, so a fast but different result can never read "yes". With a limit
// of 0.25, 2 ms against 10 ms is 0.2 and meets the goal.
std::string metText(const Row& r) {
  if (!r.same) return "not comparable: " + r.why;
  if (std::isnan(r.ours)) return r.why.empty() ? "not measured" : r.why;
  switch (r.spec.goal) {
    case Goal::RatioAtMost: return std::isnan(r.peer) ? "no peer" : r.ours / r.peer <= r.spec.limit ? "yes" : "no";
    case Goal::OursAtMost: return r.ours <= r.spec.limit ? "yes" : "no";
    case Goal::Shown: return "";
  }
  return "";
}
}  // namespace

// Without a peer only one side is registered, and the peer and ratio columns show a dash.
void timedRow(const RowSpec& spec, Timed ours, Timed peer, std::function<bool(std::string&)> same) {
  rows().push_back({spec, kNone, kNone, true, {}, {}});
  const size_t i = rows().size() - 1;
  rows()[i].check = std::move(same);
  registerSide(i, true, ours);
  if (peer) registerSide(i, false, peer);
}

void valueRow(const RowSpec& spec, double ours, double peer, bool same, const std::string& why) {
  rows().push_back({spec, ours, peer, same, why, {}});
}

void skippedRow(const RowSpec& spec, const std::string& why) { rows().push_back({spec, kNone, kNone, true, why, {}}); }

int runAndPrint(int argc, char** argv, const std::string& markdownPath) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::vector<std::vector<std::string>> table{{"work", "ours", "peer", "ratio", "goal", "met"}};
  for (const Row& r : rows()) {
    const bool hasPeer = !std::isnan(r.peer);
    table.push_back({r.spec.work + (r.spec.peerName.empty() ? "" : " (peer: " + r.spec.peerName + ")"),
                     number(r.ours) + " " + r.spec.unit, hasPeer ? number(r.peer) + " " + r.spec.unit : "–",
                     hasPeer && !std::isnan(r.ours) ? number(r.ours / r.peer) : "–", goalText(r.spec), metText(r)});
  }
  std::vector<size_t> widths(table[0].size(), 0);
  auto width = [](const std::string& s) {  // UTF-8 characters, not bytes
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the three bytes of
    // "≤" count as one column.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  for (auto& line : table)
    for (size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], width(line[c]));
  std::string md;
  for (size_t l = 0; l < table.size(); ++l) {
    std::string text, mdLine = "|";
    for (size_t c = 0; c < table[l].size(); ++c) {
      // Padded by hand because printf field widths count bytes.
      text += table[l][c] + std::string(widths[c] - width(table[l][c]) + 2, ' ');
      mdLine += " " + table[l][c] + " |";
    }
    std::printf("%s\n", text.c_str());
    md += mdLine + "\n";
    if (l == 0) md += "|---|---:|---:|---:|---|---|\n";
  }
  if (!markdownPath.empty()) std::ofstream(markdownPath) << md;
  return 0;
}

}  // namespace bench
