/*
 * Spreads index jobs across threads that share one atomic counter, so each index is taken exactly
 * once.
 */
#include "installer/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace installer {

namespace {

// A thread costs more to start than a few files take.
constexpr std::size_t kItemsPerThread = 64;

}  // namespace

void sideBySide(std::size_t count, unsigned mostThreads, const std::function<void(std::size_t index)>& job) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) job(i);
  };
  // 100 items give 100/64+1 = 2 threads at most; a mostThreads of 0 starts no helpers, yet this
  // thread still runs every job.
  const std::size_t threads = std::min<std::size_t>(
      {mostThreads, std::max(1u, std::thread::hardware_concurrency()), count / kItemsPerThread + 1});
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace installer
