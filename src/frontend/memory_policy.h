#pragma once
// How the desktop game asks the C library to hand freed memory back. By default glibc raises
// its threshold for mapping a block on its own each time such a block is freed, so after the
// start's large transient blocks (synthesised sounds, meshes before upload, the driver's
// buffers) later large blocks come from the heap and the threads' arenas, and stay there as
// holes after they are freed: some 6 MiB of the game's private memory in flight. A fixed
// threshold keeps every large block mapped on its own, returned whole when freed.
namespace frontend {

/// Call once, before the threads that load and make sounds start.
void KeepFreedMemoryReturnable();

}  // namespace frontend
