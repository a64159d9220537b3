#include "frontend/memory_policy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace frontend {

namespace {
// Blocks from this size up are mapped on their own. Above the graphics driver's 128 KiB
// buffers that it takes and frees every frame, so those stay cheap heap blocks.
constexpr int kOwnMappingBytes = 256 * 1024;
}  // namespace

void KeepFreedMemoryReturnable() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace frontend
