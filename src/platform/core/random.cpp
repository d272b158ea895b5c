/*
 * Draws repeatable pseudo-random numbers from one process-wide generator state. Seeding expands a
 * 64-bit value into the four state words and next() advances them; each float or integer draw
 * takes one next() result, so what a caller gets depends on the order of all draws since the seed.
 */
#include "platform/core/random.h"

namespace glz {
namespace {

// xoshiro128** — small, fast and identical everywhere.
struct State {
  // Not all zero, so draws work before seed() is called.
  uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};

State& state() {
  static State st;
  return st;
}

uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::seed(uint64_t seed) {
  State& st = state();
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  st.s[0] = uint32_t(a);
  st.s[1] = uint32_t(a >> 32);
  st.s[2] = uint32_t(b);
  st.s[3] = uint32_t(b >> 32);
  // An all-zero state maps to itself and would return 0 for ever.
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::next() {
  uint32_t* s = state().s;
  uint32_t result = rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

float Random::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return float(next() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Taken in 64 bits because max - min can exceed an int. Range(10, 20) with a draw of 0x80000000
  // gives 10 + 5 = 15.
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  return int(int64_t(min) + int64_t((uint64_t(next()) * span) >> 32));
}

}  // namespace glz
