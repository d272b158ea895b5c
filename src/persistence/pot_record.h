#pragma once
// The pot record: everything needed to rebuild one pot (shape, clay, handle
// shape, painted bands, pattern strips and their undo histories). Its XML text
// is exchanged with other tools, so field names and order matter: see pot_xml.h.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace glz {

inline constexpr int kPotStripCount = 32;         // pattern strips, strip 0 at the rim
inline constexpr int kPotBandCount = 32;          // paint bands, band 0 at the base
inline constexpr int kPotControlPointCount = 7;   // shape control points, base first
inline constexpr int kPotRecordVersion = 1;       // layout written by this game

// One pattern strip: which pattern, and which horizontal slice of its image.
struct PasekWzorkow {
  int material_id = 0;  // catalogue id of the pattern; -1 for none
  int pasek_y = 0;      // slice of the pattern image, 0 = top slice

  bool operator==(const PasekWzorkow&) const = default;
};

// The 32 empty strips a new record starts with.
std::vector<PasekWzorkow> emptyStrips();

// Colours are r, g, b, a in 0..1 (glm::vec4 .r .g .b .a); scales are x, y, z.
// Field order is the order of the XML elements.
struct DzbanekSave {
  bool history_updated = false;
  std::optional<std::string> guid_name;
  int glinka_id = 11;
  int ornament_id = 1000;
  float height = 0.0f;
  std::vector<std::vector<glm::vec4>> historia_farby;
  std::vector<std::vector<PasekWzorkow>> historia_wzorkow;
  std::optional<std::vector<glm::vec4>> save_farby;
  std::vector<PasekWzorkow> save_wzorkow = emptyStrips();
  std::vector<glm::vec3> Skale = std::vector<glm::vec3>(kPotControlPointCount, glm::vec3(0.0f));
  int save_id = 0;
  int bump_id = 0;
  int version = 0;

  // Compares floats by value (-0 == 0); tests needing bit-exactness compare bits.
  bool operator==(const DzbanekSave&) const = default;
};

// Where a stored strip is shown when a record is replayed.
struct StripPlace {
  int strip;  // 0..kPotStripCount-1
  int row;    // 0..patternHeight-1

  bool operator==(const StripPlace&) const = default;
};

// A strip stored at index p with row r of a pattern patternHeight slices tall.
// Version 0 records were stored one strip further from the rim and counted rows
// from the bottom of the image, so they show on strip p - 1 as row H - 1 - r;
// every other version shows as stored. Returns nothing when the result is not a
// real strip or row (a version 0 strip stored at index 0 has no strip to go to,
// and a row outside the pattern would read outside its image).
std::optional<StripPlace> placeStrip(int version, int p, int r, int patternHeight);

}  // namespace glz
