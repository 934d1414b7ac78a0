// The benchmark table: every row sets our figure beside a peer's, measured in the same run, as
// medians of repetitions, with the goal it must meet and whether both produced the same result.
//
// A row's timings run through Google Benchmark (each side a benchmark of its own, five
// repetitions, the median kept); figures that are not timings (sizes, memory) are set directly.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace bench {

// One timed iteration: its set-up runs untimed inside, and it returns the seconds of the work.
using Timed = std::function<double()>;

enum class Goal {
  RatioAtMost,  // ours ÷ peer ≤ limit
  OursAtMost,   // ours ≤ limit (in the row's unit)
  Shown,        // no goal: context for the rows around it
};

struct RowSpec {
  RowSpec(std::string w, std::string u = "ms", Goal g = Goal::Shown, double l = 0, std::string peer = {})
      : work(std::move(w)), unit(std::move(u)), goal(g), limit(l), peerName(std::move(peer)) {}
  std::string work;
  std::string unit;  // "ms", "us", "MB", "KB"
  Goal goal;
  double limit;
  std::string peerName;  // what the peer is
  // Iterations per repetition; 0: as many as 0.2 s of work takes. Set it where each iteration's
  // untimed set-up costs far more than the work (a cache flush before a 20 µs fill).
  int iterations = 0;
};

// A row measured by timing both sides (peer may be empty). `same` runs once, untimed, before the
// row's first timing: false (with a reason in `why`) marks the row as not comparable.
void timedRow(const RowSpec& spec, Timed ours, Timed peer, std::function<bool(std::string& why)> same = {});
// A row whose figures are known (sizes, memory).
void valueRow(const RowSpec& spec, double ours, double peer, bool same = true, const std::string& why = {});
// A row that could not be measured here (a missing peer library, a picture that would not load).
void skippedRow(const RowSpec& spec, const std::string& why);

// Runs the registered timings and prints the table (and writes it as Markdown when path is set).
int runAndPrint(int argc, char** argv, const std::string& markdownPath);

}  // namespace bench
