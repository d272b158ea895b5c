#pragma once
// A mono 16-bit 44.1 kHz WAV file for the sound tests, its samples given by
// `sample(i)`.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace glz::test {

template <class Sample>
void writeMonoWav(const std::filesystem::path& file, float seconds, Sample sample) {
  const uint32_t rate = 44100, samples = uint32_t(seconds * float(rate)), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(sample(i)));
}

}  // namespace glz::test
