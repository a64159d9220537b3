#pragma once
// ParallelFor: CPU-only work shared out over the cores this process may use, for the meshes a
// picture needs at once (the first one above all, which waits for every one of them).
#include <cstddef>
#include <functional>

namespace frontend {

/// The cores this process may run on (a `taskset` narrows them); 1 when that cannot be told.
size_t UsableCores();

/// Calls work(i) for every i in [0, count), on as many threads as the process has cores to run
/// on (four at most; the calling thread is one of them), and returns once every call has
/// returned. `work` must be safe to call from several threads at once.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace frontend
