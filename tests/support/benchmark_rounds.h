// Side-by-side timing for the benchmark programs: both sides warm up, then
// run in alternating rounds so that a slow phase of the machine hits both;
// the report gives the minimum and the median of each side and their ratio.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace velmora::bench {

struct Timing {
  double min = 0;
  double median = 0;
};

inline Timing summarize(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  const std::size_t n = seconds.size();
  const double median = n % 2 ? seconds[n / 2] : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
  return {seconds.front(), median};
}

template <class Fn>
double timeOnce(Fn& fn) {
  const auto start = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Comparison {
  Timing ours;
  Timing theirs;
};

// Each side's run is timed; its check (the result verified, the ground cleared
// for the next round) runs outside the clock. Both return true when right: a
// wrong result ends the comparison, because a failed run must never read as a
// fast one.
template <class OurRun, class OurCheck, class TheirRun, class TheirCheck>
bool compareChecked(const char* what, const char* ourName, const char* theirName, int rounds, OurRun ourRun,
                    OurCheck ourCheck, TheirRun theirRun, TheirCheck theirCheck, Comparison* out = nullptr) {
  bool ok = true;
  auto timed = [&ok](auto& run, auto& check, std::vector<double>* times) {
    bool ran = false;
    auto once = [&] { ran = run(); };
    const double seconds = timeOnce(once);
    ok = check() && ran && ok;
    if (times) times->push_back(seconds);
  };
  timed(ourRun, ourCheck, nullptr);
  timed(theirRun, theirCheck, nullptr);
  std::vector<double> ourTimes, theirTimes;
  // Who goes first takes turns: the side after the other finds the file cache the other left warm.
  for (int round = 0; round < rounds && ok; ++round) {
    if (round % 2 == 0) timed(ourRun, ourCheck, &ourTimes);
    timed(theirRun, theirCheck, &theirTimes);
    if (round % 2 == 1 && ok) timed(ourRun, ourCheck, &ourTimes);
  }
  if (!ok) {
    std::printf("%-28s FAILED: a result was wrong, no timing reported\n", what);
    return false;
  }
  const Comparison c{summarize(ourTimes), summarize(theirTimes)};
  std::printf("%-28s %s min %.4f s median %.4f s | %s min %.4f s median %.4f s | ratio min %.2f median %.2f\n", what,
              ourName, c.ours.min, c.ours.median, theirName, c.theirs.min, c.theirs.median, c.ours.min / c.theirs.min,
              c.ours.median / c.theirs.median);
  if (out) *out = c;
  return true;
}

// Each side returns true when its result was right, checked inside the timed run.
template <class Ours, class Theirs>
bool compare(const char* what, const char* ourName, const char* theirName, int rounds, Ours ours, Theirs theirs,
             Comparison* out = nullptr) {
  auto right = [] { return true; };
  return compareChecked(what, ourName, theirName, rounds, ours, right, theirs, right, out);
}

}  // namespace velmora::bench
