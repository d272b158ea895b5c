#pragma once
// The pot controller's modes: what the finger does to the pot (ToolMode) and
// which decoration the selector lays (MalowanieMode). Stored as numbers in
// scene files and set by the menu.
namespace glz {

enum class ToolMode {
  None = 0,        // idle; the wheel turns slowly
  Gniecenie = 1,   // shaping
  Wyciaganie = 2,  // declared; the pot controller does nothing in it
  Malowanie = 3,   // painting
  Wypalanie = 4,   // firing
  Reset = 5,       // morphing to a new random pot, then back to shaping
  Demo = 6,        // attract animation
  UnDemo = 7,      // morphing back from the attract animation, then idle
};

enum class MalowanieMode {
  None = 0,
  Farby = 1,     // paints
  Wzorki = 2,    // patterns
  Uszy = 3,      // handle shapes
  Material = 4,  // clay
};

}  // namespace glz
