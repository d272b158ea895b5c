/*
 * Writes the wet or the fired look into the pot's surface material, and when fired also into the
 * clay quad's. Both looks set the same texture, relief and highlight properties, so the later call
 * replaces the earlier. The variant index from drawBumpVariant is stored by the caller and comes
 * back as bump_id.
 */
#include "decoration/kiln_look.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"

namespace glz {

namespace {

std::shared_ptr<Texture> picture(const std::string& path) {
  if (path.empty()) return nullptr;
  auto tex = Resources::load<Texture2D>(path);
  if (!tex) Log::warning("Kiln: no picture '" + path + "'");
  return tex;
}

}  // namespace

void showFired(const PotLook& look, const Materialy& clay, int bump_id) {
  // Picture and relief are chosen by one index, so a clay lacking either list counts as having no
  // variants; its own highlights are still applied below.
  const bool hasVariants = !clay.TeksturaBurnedName.empty() && !clay.TeksturaBump.empty();
  if (!hasVariants)
    Log::warning("Kiln: clay " + std::to_string(clay.id) + " has no fired surface; it stays as it was");
  if (look.surface) {
    // Without a bake camera the pot keeps the picture it has.
    if (look.baked) look.surface->setMainTexture(look.baked);
    look.surface->setTexture("_BumpMap", hasVariants ? picture(clay.bumpPath(bump_id)) : look.unfiredBump);
    look.surface->setColor("_SpecColor", clay.Specular);
    look.surface->setFloat("_Shininess", clay.Shines);
  }
  if (look.glina)
    look.glina->setMainTexture(picture(hasVariants ? clay.burnedPath(bump_id) : clay.texturePath()));
}

void showUnfired(const PotLook& look, const Materialy& clay) {
  if (!look.surface) return;
  // A wet picture that fails to load leaves the present one showing.
  if (auto wet = picture(clay.texturePath())) look.surface->setMainTexture(wet);
  look.surface->setMainTextureOffset({0, 0});
  look.surface->setMainTextureScale({1, 1});
  look.surface->setTexture("_BumpMap", look.unfiredBump);
  look.surface->setTextureOffset("_BumpMap", {0, 0});
  look.surface->setTextureScale("_BumpMap", {1, 1});
  look.surface->setColor("_SpecColor", look.defaultSpecular);
  look.surface->setFloat("_Shininess", look.defaultShininess);
}

int drawBumpVariant(const Materialy* clay) {
  if (!clay || clay->TeksturaBump.empty()) return 0;
  // Counts relief maps only. With three reliefs and two fired pictures, index 2 takes relief 2
  // and, by clamping, picture 1.
  return Random::Range(0, int(clay->TeksturaBump.size()));
}

}  // namespace glz
