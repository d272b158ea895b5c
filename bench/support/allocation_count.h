#pragma once
// Heap allocations the program has made so far (operator new), for benchmarks
// that show a warm step makes none. Link glz_bench_allocations to count.

namespace glz::bench {

long allocationCount();

}  // namespace glz::bench
