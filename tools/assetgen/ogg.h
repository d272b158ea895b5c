#pragma once
// Ogg Vorbis files for the generator's music (libvorbisenc).
#include <cstdint>
#include <vector>

namespace glz::assetgen {

// Interleaved stereo samples (left, right, left, ...) in [-1, 1] at `rate` Hz
// as the bytes of an Ogg Vorbis file of variable bit rate `quality` (-0.1 ..
// 1). The stream's serial number is fixed, so the bytes are the same on every
// run of the same library.
std::vector<std::uint8_t> encodeOggStereo(const std::vector<float>& interleaved, int rate, float quality);

}  // namespace glz::assetgen
