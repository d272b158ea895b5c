#pragma once
// How the program's heap hands memory back. Decoded pictures, mesh data and
// sound buffers are large and short-lived (freed once uploaded); glibc's
// allocator raises its threshold for mapping such blocks after the first one
// is freed and then keeps them in the heap, where freed pictures stay part of
// the program's memory (about 40 MB at start-up). A fixed threshold returns
// every large block to the system when it is freed.
namespace glz::heap {

// Call once, first thing in the program (or a benchmark measuring its memory).
void returnLargeBlocksToSystem();

}  // namespace glz::heap
