#pragma once
// PrintShop: the print size of the pot in the print shop, the logo picture
// that marks the size, and the two packages for the printing service:
//   model package:   "design.obj", "design.mtl"
//   texture package: "design.obj", "design.mtl", "design.jpg", "design_logo.jpg"
// The print shop scene and the command line (glazely-pot export) build them
// the same way.
//
// In the scene it is also the print service client (print_shop_requests.cpp):
// it sends the design as a form through the portal's relay
// ("/GlazelyShop/upload_sculpteo.php" under portal.base_url), asks the print
// service (print.base_url) for prices by the design's uuid, and opens the
// design's page and the checkout in the browser. Every request is a routine
// of the main thread; the menus hear the answers through the signals.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/signal.h"
#include "platform/mesh/mesh.h"
#include "printshop/printability.h"

namespace glz {

class MeshFilter;
class SkinnedMesh;
class Renderer;
class Texture;
class Texture2D;
class TextMesh;
class WWWForm;

// What the exporter needs of the pot: its deformed mesh (sub-mesh 0 surface,
// 1 logo area), the object's name and the pot texture's tiling.
struct PrintModel {
  std::shared_ptr<const Mesh> mesh;
  std::string name = "Dzbanek";
  Vector2 tiling{1, 1};
  Vector2 offset{0, 0};
};

// The files of one design as the print service receives them.
struct DesignFiles {
  std::string obj, mtl;
  std::vector<uint8_t> jpg, logoJpg;  // empty: not sent
};

// What a design is built from, copied on the main thread so that a worker
// can build the files from it (nothing here is shared with the scene).
struct DesignSource {
  PrintModel model;
  float modelScale = 1.83f;
  std::string mtl;
  std::shared_ptr<const Texture2D> colours, logo;  // colours null: the model package only
};

class PrintShop : public Component {
  GLZ_COMPONENT(PrintShop)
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
  // Scene links of the print shop: the deformed pot (its mesh is exported in
  // the space of ModelSpace, the pot object, whatever size it is shown at),
  // the baked colour picture, and the texts that report progress.
  MeshFilter* mf = nullptr;
  Transform* ModelSpace = nullptr;
  // Bends mf's mesh; the model is bent again with ModelSpace at scale 1, so
  // the size the pot is shown at never reaches the file.
  SkinnedMesh* Skin = nullptr;
  std::shared_ptr<Texture> KolorX;
  TextMesh* ProgressValue = nullptr;
  TextMesh* UploadingText = nullptr;

  float print_scale = 1;
  int ornament_id = 0;
  std::vector<uint8_t> model_zip, texture_zip;

  // Logos the scene does not give are drawn here.
  void awake() override;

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

  // ---- in the scene ----
  // The pot as shown now, copied (mf's mesh in ModelSpace, the tiling of its
  // first material); an empty mesh when the scene has none yet.
  PrintModel sceneModel() const;
  // The colour picture read back from KolorX (needs the GL context).
  std::shared_ptr<Texture2D> readColours() const;
  // The files of the design at the current size; the texture files only with `colours`.
  DesignFiles designFiles(const PrintModel& model, const Texture2D* colours) const;
  DesignSource designSource(const PrintModel& model, const Texture2D* colours) const;
  // Any thread: the files of a design, and its model package (or with
  // `texture` its texture package); none (logged) when it cannot be built.
  static DesignFiles filesOf(const DesignSource& source);
  static std::optional<std::vector<uint8_t>> zipOf(const DesignFiles& files, bool texture);
  // zipOf into model_zip (texture_zip); false (logged, previous bytes kept) on failure.
  bool zipDesign(const DesignFiles& files, bool texture);

  // ---- the print service client ----
  bool price_loader = false;     // a price request is under way
  std::string uploaded_uuid;     // of the last upload the service took; empty before
  std::string last_error;        // why the last upload failed, for the log and the page
  Signal<const std::string&> onPriceRecived;
  Signal<> onUploadModelSuccessful, onUploadModelFailed, onUploadTextureSuccessful, onUploadTextureFailed;

  // Model upload (model package, then the design without pictures) and
  // texture upload (texture package, then the whole design), each 0.5 s later.
  void UploadModel();
  void UploadTexture();
  // The web build's upload: the whole design; opens the design's page.
  void UploadDesignWeb();
  void _UploadModel();
  void _UploadTexture();
  void _UploadDesignWeb();
  // The price at `size` (0.5, 1, 1.5); ignored while one is under way or
  // before an upload gave a uuid.
  void GetPrice(float size);
  void GoToCheckout();
  // The design's page of the last upload in the browser (false: none yet).
  bool OpenDesignPage();
  // The hosting page's report of a finished order upload.
  void OnUploadSuccessful();
  void OnBeginUpload();

  // The form the relay receives; the logo part only when there is a logo.
  WWWForm designForm(const DesignFiles& files) const;
  static std::string portalBase();
  static std::string serviceBase();

private:
  enum class UploadKind { Model, Texture, Web };
  Routine uploadRoutine(UploadKind kind);
  Routine priceRoutine(std::string uuid, float size);
  void setUploadingText(const char* textId);
};

// Simple logo plates for the three sizes (one to three marks) and the egg body.
std::shared_ptr<Texture2D> makePrintLogo(int size);
std::shared_ptr<Texture2D> makeEggLogo();

}  // namespace glz
