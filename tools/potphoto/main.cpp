// glz_potphoto: the order photos of the customer mails, made from the mails'
// own pot records. For every "<mail>/dzbanek.xml" under the mail folder it
// builds the pot as the workshop does (shape asset, control points, fired
// clay, painted bands and pattern strips through the bake layout), renders it
// headless twice (over black and over white) and writes
//   <out>/<mail>/photo.png     the pot over a warm paper colour (RGB)
//   <out>/<mail>/photo_a.png   its coverage (grey), the photo's alpha mask
// and once <out>/ui/star.png, the order frame's star (white, alpha).
//
//   glz_potphoto --assets DIR [--assets DIR ...] --mails DIR --out DIR [--size N]
//
// A machine without headless OpenGL gets a warning and no photos (exit 0),
// so that the rest of the build goes on.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "decoration/bake_camera.h"
#include "persistence/pot_xml.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_context.h"
#include "platform/render/image.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "pot/picker.h"
#include "pot/skinned_mesh.h"

namespace fs = std::filesystem;
using namespace glz;

namespace {

constexpr int kPotLayer = 10;
constexpr int kBakeLayer = 9;

// The workshop's pot, its decoration layout and a photo camera, nothing else.
std::string studioScene(int size) {
  std::string strips;
  for (int i = 0; i < 32; ++i)
    strips += fmt::format(
        R"(,{{"name": "Strip{0}", "layer": 9, "position": [0, {1}, 0.2], "scale": [1, -0.03125, 1],
            "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                           {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Transparent"}}]}}]}})",
        i, 0.5 - (i + 0.5) / 32.0);
  std::string stripRefs;
  for (int i = 0; i < 32; ++i) stripRefs += fmt::format("{}{{\"ref\": \"bake/Strip{}\"}}", i ? ", " : "", i);
  return fmt::format(R"({{"objects": [
    {{"name": "Lighting", "components": [{{"type": "SceneLighting", "ambientLight": [0.34, 0.30, 0.27, 1]}}]}},
    {{"name": "Key Light", "rotation": [-35, -40, 0],
     "components": [{{"type": "Light", "lightType": 1, "color": [1.0, 0.88, 0.72, 1], "intensity": 1.0}}]}},
    {{"name": "Fill Light", "position": [-6, 3, 8],
     "components": [{{"type": "Light", "lightType": 2, "color": [0.75, 0.82, 1.0, 1], "intensity": 0.55, "range": 30}}]}},
    {{"id": "photocam", "name": "Photo Camera", "position": [0, 2, 12],
     "components": [{{"type": "Camera", "fieldOfView": 28, "nearClipPlane": 0.5, "farClipPlane": 60,
                     "cullingMask": {mask}, "backgroundColor": [0, 0, 0, 0], "enabled": false}}]}},
    {{"id": "catalogue", "prefab": "catalogue/catalogue", "name": "Catalogue"}},
    {{"id": "defaultShape", "name": "Default Pot Shape",
     "components": [{{"type": "Materialy_Ornament", "Mesh": "meshes/pots/pot_1000"}}]}},
    {{"id": "bake", "name": "Bake Layout", "position": [1000, 0, 0], "children": [
      {{"id": "bakecam", "name": "BakeCam", "layer": 9, "position": [0, 0, 5],
       "components": [{{"type": "Camera", "orthographic": true, "orthographicSize": 0.5, "cullingMask": {bakemask},
                       "backgroundColor": [1, 1, 1, 1], "nearClipPlane": 0.1, "farClipPlane": 10}},
                      {{"type": "BakeCamera", "BakeCam": {{"ref": "bakecam"}}}}]}},
      {{"id": "clay", "name": "Clay", "layer": 9, "scale": [1, -1, 1],
       "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                      {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Texture"}}]}}]}},
      {{"id": "bands", "name": "Bands", "layer": 9, "position": [0, 0, 0.1],
       "components": [{{"type": "MeshFilter", "mesh": "builtin/quad"}},
                      {{"type": "MeshRenderer", "materials": [{{"shader": "Unlit/Transparent"}}]}}]}}
      {strips}]}},
    {{"id": "picker", "name": "Pot Controller",
     "components": [
       {{"type": "Picker",
        "MeshFilterDzbanka": {{"ref": "pot"}}, "MeshZFreezowany": {{"ref": "potMesh"}},
        "MeshDefaultowy": {{"ref": "defaultShape"}},
        "PunktyKontrolne": [{{"ref": "cp0"}}, {{"ref": "cp1"}}, {{"ref": "cp2"}}, {{"ref": "cp3"}}, {{"ref": "cp4"}},
                            {{"ref": "cp5"}}, {{"ref": "cp6"}}],
        "ModelowanieBump": "textures/clay_wet_normal", "GlinaMaterial": {{"ref": "clay"}},
        "Stripes": [{striprefs}],
        "ClearColor": [1, 1, 1, 0], "Katalog": {{"ref": "catalogue"}}}}]}},
    {{"id": "potMesh", "name": "Pot Surface", "layer": 10, "rotation": [0, 115, 0],
     "components": [{{"type": "MeshFilter"}},
                    {{"type": "MeshRenderer", "materials": [
                      {{"shader": "Bumped Specular",
                       "colors": {{"_Color": [1.0, 0.95, 0.92, 1], "_SpecColor": [0.62, 0.55, 0.48, 1]}},
                       "floats": {{"_Shininess": 0.22}},
                       "textures": {{"_MainTex": "_brushes/clay_terracotta", "_BumpMap": "textures/clay_wet_normal"}}}},
                      {{"shader": "Diffuse", "textures": {{"_MainTex": "textures/clay_wet"}}}}]}}]}},
    {{"id": "pot", "name": "Pot",
     "components": [
       {{"type": "SkinnedMeshRenderer", "mesh": "meshes/pots/pot_1000",
        "bones": [{{"ref": "cp0"}}, {{"ref": "cp1"}}, {{"ref": "cp2"}}, {{"ref": "cp3"}}, {{"ref": "cp4"}},
                  {{"ref": "cp5"}}, {{"ref": "cp6"}}]}},
       {{"type": "SkinnedMesh", "Output": {{"ref": "potMesh"}}}}],
     "children": [
       {{"id": "cp0", "name": "PunktKontrolny0", "position": [0, 0, 0]}},
       {{"id": "cp1", "name": "PunktKontrolny1", "position": [0, 0.45, 0]}},
       {{"id": "cp2", "name": "PunktKontrolny2", "position": [0, 0.9, 0]}},
       {{"id": "cp3", "name": "PunktKontrolny3", "position": [0, 1.35, 0]}},
       {{"id": "cp4", "name": "PunktKontrolny4", "position": [0, 1.8, 0]}},
       {{"id": "cp5", "name": "PunktKontrolny5", "position": [0, 2.25, 0]}},
       {{"id": "cp6", "name": "PunktKontrolny6", "position": [0, 2.7, 0]}}
     ]}}
  ]}})",
                     fmt::arg("mask", 1 << kPotLayer), fmt::arg("bakemask", 1 << kBakeLayer),
                     fmt::arg("strips", strips), fmt::arg("striprefs", stripRefs), fmt::arg("size", size));
}

bool readText(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Rewrites a file only when its bytes change, so the build sees no change
// when nothing changed.
bool writeIfChanged(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> old;
  if (readFileBytes(p.string(), old) && old == bytes) return true;
  fs::create_directories(p.parent_path());
  return writeFileBytes(p.string(), bytes);
}

// Paper colour the photo's edge pixels blend toward (the mail sheet).
constexpr float kPaper[3] = {0.95f, 0.91f, 0.84f};

struct Photo {
  std::vector<uint8_t> rgb;   // RGBA, alpha 255
  std::vector<uint8_t> mask;  // RGBA grey
};

// Renders the camera over two backgrounds: alpha from the difference,
// colour from the black render divided by alpha.
bool shoot(Camera& cam, int size, Photo& out) {
  auto target = std::make_shared<RenderTexture>(size, size, 24);
  cam.targetTexture = target;
  std::vector<Color32> over[2];
  for (int pass = 0; pass < 2; ++pass) {
    cam.backgroundColor = pass == 0 ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1);
    cam.Render();
    Texture2D read(size, size);
    if (!cam.readPixels(read)) return false;
    over[pass] = read.getPixels32();
  }
  Texture2D rgb(size, size), mask(size, size);
  std::vector<Color32> rgbPixels(size_t(size) * size_t(size)), maskPixels(rgbPixels.size());
  for (size_t i = 0; i < rgbPixels.size(); ++i) {
    const Color32 b = over[0][i], w = over[1][i];
    const float diff = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / (3.0f * 255.0f);
    const float a = std::clamp(1.0f - diff, 0.0f, 1.0f);
    auto channel = [&](uint8_t black, float paper) {
      const float c = a > 0.004f ? (black / 255.0f) / a : paper;
      const float mixed = c * a + paper * (1 - a);  // soft edges already lean toward the paper
      return uint8_t(std::lround(std::clamp(a > 0.5f ? c : mixed, 0.0f, 1.0f) * 255));
    };
    rgbPixels[i] = {channel(b.r, kPaper[0]), channel(b.g, kPaper[1]), channel(b.b, kPaper[2]), 255};
    const uint8_t m = uint8_t(std::lround(a * 255));
    maskPixels[i] = {m, m, m, 255};
  }
  rgb.setPixels32(rgbPixels);
  mask.setPixels32(maskPixels);
  out.rgb = rgb.encodeToPNG();
  out.mask = mask.encodeToPNG();
  return !out.rgb.empty() && !out.mask.empty();
}

// Frames the pot: its height and widest ring fill about 80 % of the picture.
void frameCamera(Camera& cam, const DzbanekSave& pot) {
  // The basket handle arches over the mouth (its top stands at 3.75 of the
  // shape's 2.7 rest height).
  const float top = 6.0f * 0.9f * pot.height * (pot.ornament_id == 1006 ? 1.39f : 1.0f);
  float radius = 0.5f;
  for (const auto& s : pot.Skale) radius = std::max({radius, s.x, s.z});
  if (pot.ornament_id != 1000 && pot.ornament_id != 1005) radius += 0.55f;  // handles stand out
  const float extent = std::max(top * 0.5f + 0.3f, radius * 1.05f) / 0.78f;
  const float distance = extent / std::tan(glm::radians(cam.fieldOfView * 0.5f));
  const Vector3 centre(0, top * 0.5f, 0);
  const float tilt = glm::radians(14.0f);
  cam.transform().setPosition(centre + Vector3(0, std::sin(tilt), std::cos(tilt)) * distance);
  cam.transform().lookAt(centre);
}

std::vector<uint8_t> starPicture(int size) {
  Texture2D t(size, size);
  std::vector<Color32> px(size_t(size) * size_t(size));
  const float c = (size - 1) * 0.5f, R = size * 0.47f, r = R * 0.45f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Inside test of the five-pointed star, 4 x 4 samples per pixel.
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float px_ = x + (sx + 0.5f) / 4 - 0.5f - c, py = (size - 1 - y) + (sy + 0.5f) / 4 - 0.5f - c;
          const float ang = std::atan2(px_, py);  // 0 at the top point
          const float d = std::hypot(px_, py);
          const float sector = 2 * float(M_PI) / 5;
          float a = std::fmod(ang + 2 * float(M_PI) + sector / 2, sector) - sector / 2;
          // Edge from the outer point (0, R) to the inner notch at angle sector/2, radius r.
          const float ox = 0, oy = R, ix = r * std::sin(sector / 2), iy = r * std::cos(sector / 2);
          const float qx = d * std::sin(std::fabs(a)), qy = d * std::cos(std::fabs(a));
          const float cross = (ix - ox) * (qy - oy) - (iy - oy) * (qx - ox);
          inside += cross <= 0;
        }
      const uint8_t alpha = uint8_t(std::lround(inside / 16.0f * 255));
      px[size_t(y) * size_t(size) + size_t(x)] = {255, 255, 255, alpha};
    }
  t.setPixels32(px);
  return t.encodeToPNG();
}

int usage() {
  std::fprintf(stderr, "usage: glz_potphoto --assets DIR [--assets DIR ...] --mails DIR --out DIR [--size N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> roots;
  fs::path mails, out;
  int size = 256;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--assets") {
      if (const char* v = next()) roots.push_back(v); else return usage();
    } else if (a == "--mails") {
      if (const char* v = next()) mails = v; else return usage();
    } else if (a == "--out") {
      if (const char* v = next()) out = v; else return usage();
    } else if (a == "--size") {
      if (const char* v = next()) size = std::max(32, std::atoi(v)); else return usage();
    } else {
      return usage();
    }
  }
  if (mails.empty() || out.empty() || roots.empty()) return usage();
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  Log::setConsole(false);
  LogCapture log;
  for (const auto& r : roots) Resources::addRoot(r);

  if (!writeIfChanged(out / "ui" / "star.png", starPicture(64))) {
    std::fprintf(stderr, "glz_potphoto: cannot write %s\n", (out / "ui" / "star.png").c_str());
    return 1;
  }

  HeadlessContext gl;
  std::string error;
  if (!gl.create(size, size, &error)) {
    std::fprintf(stderr, "glz_potphoto: warning: no headless OpenGL (%s); order photos not rendered\n",
                 error.c_str());
    return 0;
  }

  std::vector<fs::path> records;
  for (auto& e : fs::recursive_directory_iterator(mails))
    if (e.is_regular_file() && e.path().filename() == "dzbanek.xml") records.push_back(e.path());
  std::sort(records.begin(), records.end());

  int written = 0, failed = 0;
  for (const fs::path& file : records) {
    const std::string mail = file.parent_path().filename().string();
    std::string text;
    std::optional<DzbanekSave> pot;
    if (readText(file, text)) pot = fromXml(text);
    if (!pot) {
      std::fprintf(stderr, "glz_potphoto: %s is not a pot record\n", file.c_str());
      ++failed;
      continue;
    }
    Photo photo;
    {
      World world;
      Prefs::DeleteAll();
      Random::seed(7);
      buildObjectsFromJson(studioScene(size), "potphoto_studio.json");
      world.step(0.02f);
      Picker* picker = Picker::instance;
      GameObject* camObject = GameObject::find("Photo Camera");
      Camera* cam = camObject ? camObject->getComponent<Camera>() : nullptr;
      if (!picker || !cam) {
        std::fprintf(stderr, "glz_potphoto: the studio scene did not build\n");
        for (auto& l : log.lines()) std::fprintf(stderr, "  %s\n", l.c_str());
        return 1;
      }
      // The decoration is drawn by the bake layout into one texture the pot
      // shows; the colour bands quad shows the pot controller's band texture.
      if (GameObject* bakeCam = GameObject::find("BakeCam"))
        if (Camera* c = bakeCam->getComponent<Camera>()) c->targetTexture = std::make_shared<RenderTexture>(512, 512, 0);
      if (GameObject* bands = GameObject::find("Bands"))
        if (Renderer* r = bands->getComponent<Renderer>()) r->material()->setMainTexture(picker->colourTexture());
      Prefs::SetString("PotPhoto", text);
      picker->Load("PotPhoto");
      // Load eases the height toward the record; settle it at once.
      picker->setHeight(pot->height);
      picker->UpdateHeight();
      picker->Wypal(true);
      for (int f = 0; f < 3; ++f) world.step(0.02f);
      if (SkinnedMesh* skin = SkinnedMesh::instance) {
        skin->Freeze();
        skin->InstantBakeNormals();
      }
      if (BakeCamera* bake = BakeCamera::instance) bake->ForceRender();
      frameCamera(*cam, *pot);
      if (!shoot(*cam, size, photo)) {
        std::fprintf(stderr, "glz_potphoto: rendering %s failed\n", mail.c_str());
        ++failed;
        continue;
      }
    }
    const fs::path dir = out / "English" / mail;
    if (!writeIfChanged(dir / "photo.png", photo.rgb) || !writeIfChanged(dir / "photo_a.png", photo.mask)) {
      std::fprintf(stderr, "glz_potphoto: cannot write into %s\n", dir.c_str());
      ++failed;
      continue;
    }
    ++written;
  }
  for (auto& l : log.lines())
    if (l.find("rror") != std::string::npos) std::fprintf(stderr, "glz_potphoto: log: %s\n", l.c_str());
  std::printf("glz_potphoto: %d photos, %d failed\n", written, failed);
  return failed ? 1 : 0;
}
