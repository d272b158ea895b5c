/*
 * Pins the allocator's mapping threshold at 128 KiB where the platform offers that setting.
 */
#include "platform/core/heap.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace glz::heap {

void returnLargeBlocksToSystem() {
#if defined(M_MMAP_THRESHOLD)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace glz::heap
