#include "frontend/parallel_for.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace frontend {

size_t UsableCores() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return size_t(std::max(CPU_COUNT(&cpus), 1));
}

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  // At most four: beyond that the threads' start costs more than the few meshes of a picture gain.
  static const size_t cores = std::min<size_t>(UsableCores(), 4);
  const size_t threads = std::min(cores, count);
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<size_t> next{0};
  const auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
  for (std::thread& h : helpers) h.join();
}

}  // namespace frontend
