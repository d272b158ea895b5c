/*
 * Turns the pot in the scene into the files and packages for printing, at the size held in
 * print_scale. sceneModel copies the mesh into the pot's own space and readColours copies the
 * picture; designSource bundles such copies with the scale, material text and logo; filesOf makes
 * texts and JPEGs of the bundle, and zipOf packs them. The last two use only their arguments, so
 * they can run on a worker. UpdateSize must come before designSource for a new size to count.
 */
#include "printshop/print_shop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/text/text_mesh.h"
#include "pot/skinned_mesh.h"
#include "printshop/obj_exporter.h"
#include "printshop/print_package.h"

namespace glz {

GLZ_REGISTER(PrintShop, Component) {
  t.field("PrintLogoSTexture", &PrintShop::PrintLogoSTexture);
  t.field("PrintLogoMTexture", &PrintShop::PrintLogoMTexture);
  t.field("PrintLogoLTexture", &PrintShop::PrintLogoLTexture);
  t.field("PrintLogoJajo", &PrintShop::PrintLogoJajo);
  t.field("Dzbanek", &PrintShop::Dzbanek);
  t.field("mf", &PrintShop::mf);
  t.field("ModelSpace", &PrintShop::ModelSpace);
  t.field("Skin", &PrintShop::Skin);
  t.field("KolorX", &PrintShop::KolorX);
  t.field("ProgressValue", &PrintShop::ProgressValue);
  t.field("UploadingText", &PrintShop::UploadingText);
  t.field("print_scale", &PrintShop::print_scale);
  t.method("SetOrnamentID", &PrintShop::SetOrnamentID);
  t.method("UpdateSize", &PrintShop::UpdateSize);
  t.method("UploadModel", &PrintShop::UploadModel);
  t.method("UploadTexture", &PrintShop::UploadTexture);
  t.method("UploadDesignWeb", &PrintShop::UploadDesignWeb);
  t.method("_UploadModel", &PrintShop::_UploadModel);
  t.method("_UploadTexture", &PrintShop::_UploadTexture);
  t.method("_UploadDesignWeb", &PrintShop::_UploadDesignWeb);
  t.method("GetPrice", &PrintShop::GetPrice);
  t.method("GoToCheckout", &PrintShop::GoToCheckout);
  t.method("OnUploadSuccessful", &PrintShop::OnUploadSuccessful);
  t.method("OnBeginUpload", &PrintShop::OnBeginUpload);
}

// The material names must match the "usemtl" lines ObjExporter writes, and the picture names the
// entries zipOf packs; a change on one side alone leaves the model without its pictures.
const char* const PrintShop::kDesignMtl =
    "newmtl Material_design\n"
    "Ka 1 1 1\n"
    "Kd 1 1 1\n"
    "Ks 0 0 0\n"
    "d 1\n"
    "illum 1\n"
    "map_Kd design.jpg\n"
    "\n"
    "newmtl Material_logo\n"
    "Ka 1 1 1\n"
    "Kd 1 1 1\n"
    "Ks 0 0 0\n"
    "d 1\n"
    "illum 1\n"
    "map_Kd design_logo.jpg\n";

void PrintShop::awake() {
  if (!PrintLogoSTexture) PrintLogoSTexture = makePrintLogo(0);
  if (!PrintLogoMTexture) PrintLogoMTexture = makePrintLogo(1);
  if (!PrintLogoLTexture) PrintLogoLTexture = makePrintLogo(2);
  if (!PrintLogoJajo) PrintLogoJajo = makeEggLogo();
}

std::shared_ptr<Texture2D> PrintShop::UpdateSize(int size) {
  // All three values are exact in binary, which the equality tests in packageLogo rely on.
  static constexpr float kScales[3] = {0.5f, 1.0f, 1.5f};
  if (size < 0 || size > 2) return nullptr;
  print_scale = kScales[size];
  // The egg's logo is for the screen only; the package still gets the logo of the size.
  auto shown = ornament_id == kEggOrnamentId ? PrintLogoJajo
               : size == 0                    ? PrintLogoSTexture
               : size == 1                    ? PrintLogoMTexture
                                              : PrintLogoLTexture;
  if (Dzbanek)
    if (auto m = Dzbanek->material(1)) m->setMainTexture(shown);
  return shown;
}

std::shared_ptr<Texture2D> PrintShop::packageLogo() const {
  // A scale set by other means than UpdateSize, such as 0.75, matches none of these and gives no
  // logo.
  if (print_scale == 0.5f) return PrintLogoSTexture;
  if (print_scale == 1.0f) return PrintLogoMTexture;
  if (print_scale == 1.5f) return PrintLogoLTexture;
  return nullptr;
}

std::string PrintShop::objText(const PrintModel& model) const {
  if (!model.mesh) return {};
  return ObjExporter::MeshToString(*model.mesh, model.name, modelScale(), model.tiling, model.offset);
}

bool PrintShop::CreateModelZIP(const PrintModel& model) {
  Log::info("CreateModelZIP");
  if (!model.mesh || model.mesh->vertices.empty()) {
    Log::error("CreateModelZIP: no pot mesh to export");
    return false;
  }
  const std::string obj = objText(model);
  // The entries only view these texts, so obj has to be a named local that lives through the call.
  auto bytes = print_package::zip({{"design.obj", obj}, {"design.mtl", mtl}});
  if (!bytes) return false;
  model_zip = std::move(*bytes);
  return true;
}

bool PrintShop::CreateTextureZIP(const PrintModel& model, const Texture2D& colours) {
  if (!model.mesh || model.mesh->vertices.empty()) {
    Log::error("UploadTexture: no pot mesh to export");
    return false;
  }
  return zipDesign(designFiles(model, &colours), true);
}

std::optional<std::vector<uint8_t>> PrintShop::zipOf(const DesignFiles& files, bool texture) {
  if (!texture) return print_package::zip({{"design.obj", files.obj}, {"design.mtl", files.mtl}});
  // No bytes is how jpeg reports a picture it could not encode, so no package is built without the
  // colours.
  if (files.jpg.empty()) {
    Log::error("UploadTexture: the colour picture does not encode");
    return std::nullopt;
  }
  return print_package::zip({{"design.obj", files.obj},
                             {"design.mtl", files.mtl},
                             {"design.jpg", print_package::view(files.jpg)},
                             {"design_logo.jpg", print_package::view(files.logoJpg)}});
}

bool PrintShop::zipDesign(const DesignFiles& files, bool texture) {
  auto bytes = zipOf(files, texture);
  if (!bytes) return false;
  (texture ? texture_zip : model_zip) = std::move(*bytes);
  return true;
}

PrintVerdict PrintShop::verdict(const PrintModel& model) const {
  if (!model.mesh) {
    PrintVerdict v;
    v.reason = "there is no pot to print";
    return v;
  }
  return printability::check(*model.mesh, modelScale());
}

PrintModel PrintShop::sceneModel() const {
  PrintModel model;
  // The returned model has a null mesh, which the package builders and verdict test for.
  if (!mf || !mf->sharedMesh || mf->sharedMesh->vertices.empty()) return model;
  // The pot mesh holds world positions; the model is the pot at its own size,
  // whatever the stand and the shown print size make of it.
  auto toModelNow = [&] {
    // Takes a vertex from the mesh object's space to the world, then into the pot object's space.
    // Without ModelSpace the identity leaves world positions.
    return (ModelSpace ? ModelSpace->worldToLocalMatrix() : Matrix4(1.0f)) *
           mf->gameObject().transform().localToWorldMatrix();
  };
  std::shared_ptr<Mesh> copy;
  Matrix4 toModel;
  // Bending again is needed only when the pot is shown at a scale other than 1; otherwise the mesh
  // can be copied as it stands.
  if (Skin && Skin->initialized && ModelSpace && ModelSpace->localScale() != Vector3(1)) {
    const Vector3 shown = ModelSpace->localScale();
    // The order matters: set scale 1, bend, then take both the copy and the matrix before the
    // scale goes back. A matrix taken at a shown scale of 2 would halve the model.
    ModelSpace->setLocalScale(Vector3(1));
    Skin->Freeze();
    copy = std::make_shared<Mesh>(*mf->sharedMesh);
    toModel = toModelNow();
    ModelSpace->setLocalScale(shown);
    // Bends the shared mesh once more, so the screen shows the pot at its former size again.
    Skin->Freeze();
  } else {
    copy = std::make_shared<Mesh>(*mf->sharedMesh);
    toModel = toModelNow();
  }
  // Only the copy is moved. The fourth component of 1 lets the matrix's translation apply.
  for (Vector3& v : copy->vertices) v = Vector3(toModel * glm::vec4(v, 1.0f));
  model.mesh = std::move(copy);
  model.name = Dzbanek ? Dzbanek->gameObject().name() : mf->gameObject().name();
  if (auto* r = mf->getComponent<Renderer>())
    if (auto m = r->material(0)) {
      model.tiling = m->mainTextureScale();
      model.offset = m->mainTextureOffset();
    }
  return model;
}

std::shared_ptr<Texture2D> PrintShop::readColours() const {
  if (!KolorX) return nullptr;
  // A plain texture can be copied pixel by pixel; a render texture has to be read back through the
  // active target below.
  if (auto* picture = dynamic_cast<Texture2D*>(KolorX.get())) {
    auto copy = std::make_shared<Texture2D>(picture->width(), picture->height());
    copy->setPixels32(picture->getPixels32());
    return copy;
  }
  auto* target = dynamic_cast<RenderTexture*>(KolorX.get());
  if (!target || target->width() <= 0 || target->height() <= 0 || !target->create()) return nullptr;
  // readPixels reads from the active target, so the former one is remembered here and put back
  // before the result is tested, on failure too.
  RenderTexture* was = RenderTexture::active();
  RenderTexture::setActive(target);
  auto out = std::make_shared<Texture2D>(target->width(), target->height());
  const bool ok = out->readPixels({0, 0, target->width(), target->height()}, 0, 0);
  RenderTexture::setActive(was);
  if (!ok) return nullptr;
  return out;
}

namespace {

// Gives the design pixels of its own, so later changes to the scene's picture don't reach a worker
// still encoding it. A missing or empty picture gives null.
std::shared_ptr<const Texture2D> pictureCopy(const Texture2D* picture) {
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return nullptr;
  auto copy = std::make_shared<Texture2D>(picture->width(), picture->height());
  copy->setPixels32(picture->getPixels32());
  return copy;
}

}  // namespace

DesignSource PrintShop::designSource(const PrintModel& model, const Texture2D* colours) const {
  DesignSource d;
  d.model = model;
  // Fixed at this moment: at size 1.5 it is 1.5 * 1.83 = 2.745, and a later UpdateSize doesn't
  // alter the bundle.
  d.modelScale = modelScale();
  d.mtl = mtl;
  if (colours) {
    d.colours = pictureCopy(colours);
    d.logo = pictureCopy(packageLogo().get());
  }
  return d;
}

DesignFiles PrintShop::filesOf(const DesignSource& source) {
  DesignFiles f;
  // Without a mesh the OBJ text stays empty; the other files are still made.
  if (source.model.mesh)
    f.obj = ObjExporter::MeshToString(*source.model.mesh, source.model.name, source.modelScale, source.model.tiling,
                                      source.model.offset);
  f.mtl = source.mtl;
  if (source.colours) {
    f.jpg = print_package::jpeg(source.colours.get());
    f.logoJpg = print_package::jpeg(source.logo.get());
  }
  return f;
}

DesignFiles PrintShop::designFiles(const PrintModel& model, const Texture2D* colours) const {
  // Takes the same two steps as a worker build, so both give the same files.
  return filesOf(designSource(model, colours));
}

namespace {

std::shared_ptr<Texture2D> plate(int marks, bool egg) {
  constexpr int W = 128, H = 64;
  auto t = std::make_shared<Texture2D>(W, H);
  // One, two or three marks pick the letter S, M or L.
  t->name = egg ? "PrintLogoJajo" : fmt::format("PrintLogo{}", "SML"[std::clamp(marks - 1, 0, 2)]);
  const Color32 paper{246, 240, 228, 255}, ink{92, 58, 40, 255};
  std::vector<Color32> px(size_t(W) * H, paper);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      bool on;
      if (egg) {
        // An ellipse around the centre, 22 pixels to each side and 26 down. Above the centre the
        // 0.8 weakens the height term, so it reaches 29 pixels up and the egg's narrower end is on
        // top, rows starting at the bottom.
        const float dx = (x - W / 2) / 22.0f, dy = (y - H / 2) / 26.0f;
        on = dx * dx + dy * dy * (y > H / 2 ? 0.8f : 1.0f) <= 1.0f;
      } else {
        // One to three upright marks, centred.
        const int left = W / 2 - marks * 12 + 4;
        // Each mark has a cell of 24 pixels, 16 inked and 8 blank. Three marks start at 64 - 36 +
        // 4 = 32 and cover columns 32 to 47, 56 to 71 and 80 to 95. Just left of the start the
        // division also rounds to 0, hence the separate test of x.
        const int k = (x - left) / 24;
        on = x >= left && k < marks && (x - left) % 24 < 16 && y >= 12 && y < H - 12;
      }
      if (on) px[size_t(y) * W + size_t(x)] = ink;
    }
  t->setPixels32(px);
  return t;
}

}  // namespace

// Sizes out of range are clamped: 7 draws three marks, like 2.
std::shared_ptr<Texture2D> makePrintLogo(int size) { return plate(std::clamp(size, 0, 2) + 1, false); }
std::shared_ptr<Texture2D> makeEggLogo() { return plate(0, true); }

}  // namespace glz
