/*
 * Shares out items through one atomic counter: each worker, the calling thread included, takes the
 * next index when it is free, and OnCores returns once all are joined.
 */
#include "Cores.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ov::tool {

std::size_t WorkerCount(std::size_t count, std::size_t threads) {
  // hardware_concurrency() may return 0 when the number is unknown; that counts as one core.
  const std::size_t cores = threads ? threads : std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min(count, cores));
}

void OnCores(std::size_t count, std::size_t threads,
             const std::function<void(std::size_t i, std::size_t worker)>& work) {
  const std::size_t workers = WorkerCount(count, threads);
  std::atomic<std::size_t> next{0};
  const auto run = [&](std::size_t worker) {
    for (std::size_t i; (i = next++) < count;) work(i, worker);
  };
  std::vector<std::thread> pool;
  for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run, w);
  run(0);
  for (std::thread& t : pool) t.join();
}

}  // namespace ov::tool
