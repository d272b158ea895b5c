#include "pot/bake_rig.h"

#include "decoration/bake_camera.h"
#include "decoration/position_stripes.h"
#include "pot/decoration_surface.h"
#include "platform/render/texture.h"
#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(BakeRig, Component) {
  t.field("Pot", &BakeRig::Pot);
  t.field("Baker", &BakeRig::Baker);
  t.field("TextureSize", &BakeRig::TextureSize);
  t.field("Clay", &BakeRig::Clay);
  t.field("Bands", &BakeRig::Bands);
  t.field("Strips", &BakeRig::Strips);
  t.field("Surface", &BakeRig::Surface);
}

Picker* BakeRig::pot() const { return Pot ? Pot : Picker::instance; }

void BakeRig::awake() {
  // Every object of the scene exists now and none has started: the pot
  // controller restores the working pot at its start and needs all of this.
  if (Baker && Baker->BakeCam && !Baker->BakeCam->targetTexture) {
    const int side = TextureSize >= 16 && TextureSize <= 4096 ? TextureSize : 512;
    auto target = std::make_shared<RenderTexture>(side, side, 0);
    target->name = "BakedDecoration";
    // Clamped: the pot samples up to the rim, which must not pick up the base.
    target->setWrapMode(TextureWrapMode::Clamp);
    Baker->BakeCam->targetTexture = std::move(target);
  }
  Picker* p = pot();
  if (!p) {
    Log::warning("BakeRig: no pot controller in the scene; the decoration layout stays unlinked");
    return;
  }
  std::vector<Renderer*> strips = p->stripes();
  if (Strips) {
    Strips->UpdateStripes();
    strips.clear();
    for (GameObject* strip : Strips->Stripes) {
      Renderer* r = strip ? strip->getComponent<Renderer>() : nullptr;
      if (!r) Log::error("BakeRig: a strip of the layout has no renderer; patterns on it do not show");
      strips.push_back(r);
    }
  }
  p->linkDecorationLayout(std::move(strips), Clay);
  // The surface wakes after this rig (it is one of its children).
  if (Surface && !Surface->Pot) Surface->Pot = p;
  bands_linked_ = linkBands(*p);
}

void BakeRig::start() {
  // The controller woke after this rig: its colour texture exists now.
  if (bands_linked_) return;
  if (Picker* p = pot(); p && linkBands(*p)) {
    bands_linked_ = true;
    if (Baker) Baker->Bake();
  }
}

bool BakeRig::linkBands(Picker& p) {
  if (!Bands || !p.colourTexture()) return false;
  if (Material* m = Bands->material(0).get()) m->setMainTexture(p.colourTexture());
  return true;
}

}  // namespace glz
