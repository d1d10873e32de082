#pragma once
// Work spread over the processor cores, for the batch render and the PNG writer's bands.

#include <cstddef>
#include <functional>

namespace ov::tool {

// How many threads OnCores uses for `count` items on at most `threads` cores (0: every core).
std::size_t WorkerCount(std::size_t count, std::size_t threads);

// Runs work(i, worker) for each i in [0, count), the calling thread among the workers;
// `worker` (below WorkerCount) numbers the thread, so that each can keep state of its own.
void OnCores(std::size_t count, std::size_t threads,
             const std::function<void(std::size_t i, std::size_t worker)>& work);

}  // namespace ov::tool
