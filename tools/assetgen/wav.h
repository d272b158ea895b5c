#pragma once
// Mono 16-bit PCM WAV files for the generator's synthesised sounds.
#include <cstdint>
#include <vector>

namespace glz::assetgen {

// Samples in [-1, 1] (clipped) at `rate` Hz as the bytes of a WAV file.
std::vector<std::uint8_t> encodeWav(const std::vector<double>& samples, int rate);

}  // namespace glz::assetgen
