#pragma once
// PrintShop: the print size of the pot in the print shop, the logo picture
// that marks the size, and the two packages for the printing service:
//   model package:   "design.obj", "design.mtl"
//   texture package: "design.obj", "design.mtl", "design.jpg", "design_logo.jpg"
// The print shop scene and the command line (glazely-pot export) build them
// the same way; the print service client sends the same files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/mesh/mesh.h"
#include "printshop/printability.h"

namespace glz {

class Renderer;
class Texture2D;

// What the exporter needs of the pot: its deformed mesh (sub-mesh 0 surface,
// 1 logo area), the object's name and the pot texture's tiling.
struct PrintModel {
  std::shared_ptr<const Mesh> mesh;
  std::string name = "Dzbanek";
  Vector2 tiling{1, 1};
  Vector2 offset{0, 0};
};

class PrintShop {
public:
  // Model units per print unit at size factor 1 (the file is in centimetres).
  static constexpr float kModelScale = 1.83f;
  // The egg-shaped pot body shows its own logo on screen.
  static constexpr int kEggOrnamentId = 1005;
  // The material library every package carries.
  static const char* const kDesignMtl;

  // Logo pictures (scene links); the on-screen logo goes to `logoMaterial`.
  std::shared_ptr<Texture2D> PrintLogoSTexture, PrintLogoMTexture, PrintLogoLTexture, PrintLogoJajo;
  Renderer* Dzbanek = nullptr;  // the displayed pot: material 1 shows the logo
  std::string mtl = kDesignMtl;

  float print_scale = 1;
  int ornament_id = 0;
  std::vector<uint8_t> model_zip, texture_zip;

  void SetOrnamentID(int id) { ornament_id = id; }
  // 0 small (0.5), 1 medium (1), 2 large (1.5); any other size changes nothing.
  // Shows the size's logo on Dzbanek and returns it (null: unchanged).
  std::shared_ptr<Texture2D> UpdateSize(int size);
  // The logo the package carries: chosen by print_scale alone (none for another value).
  std::shared_ptr<Texture2D> packageLogo() const;
  float modelScale() const { return print_scale * kModelScale; }

  std::string objText(const PrintModel& model) const;
  // Rebuild the packages; false (logged, previous bytes kept) on failure.
  bool CreateModelZIP(const PrintModel& model);
  bool CreateTextureZIP(const PrintModel& model, const Texture2D& colours);
  // Height, width, volume and the printability verdict at the current size.
  PrintVerdict verdict(const PrintModel& model) const;
};

// Simple logo plates for the three sizes (one to three marks) and the egg body.
std::shared_ptr<Texture2D> makePrintLogo(int size);
std::shared_ptr<Texture2D> makeEggLogo();

}  // namespace glz
