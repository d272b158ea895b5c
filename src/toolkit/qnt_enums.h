#pragma once
// The enumerations the scene toolkit's components share; scene files give
// them as their numbers.
namespace glz {

// The direction a generated quad faces.
enum class EWorldAxes { X_PLUS = 0, X_MINUS = 1, Y_PLUS = 2, Y_MINUS = 3, Z_PLUS = 4, Z_MINUS = 5 };
enum class EWorldPlanes { XY = 0, XZ = 1, YZ = 2 };
// Which point of a generated quad sits at its object's origin.
enum class EMeshAnchor {
  CENTER = 0,
  TOP_LEFT = 1,
  TOP_MIDDLE = 2,
  TOP_RIGHT = 3,
  MIDDLE_LEFT = 4,
  MIDDLE_RIGHT = 5,
  BOTTOM_LEFT = 6,
  BOTTOM_MIDDLE = 7,
  BOTTOM_RIGHT = 8,
};
// What a shift moves: a material's texture offset or the mesh's coordinates.
enum class EShiftChannels { TEXTURE = 0, UV = 1 };
enum class ENoteType { NONE = 0, INFO = 1, WARNING = 2, ERROR = 3 };
// How a ribbon's texture is laid: stretched along the whole path, or one
// texture area per segment.
enum class ERNSMapping { CONTINUOUS = 0, SECTIONS = 1 };
enum class ERNSRiderState { PLAYING = 0, PAUSED = 1, STOPPED = 2 };
// What a sprite sheet does after its last clip.
enum class EAnimEndAction { NOTHING = 0, DISABLE = 1, LOOP = 2 };

}  // namespace glz
