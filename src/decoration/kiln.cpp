#include "decoration/kiln.h"

#include <cmath>
#include <vector>

#include "controls/menu_controller_port.h"
#include "persistence/pot_controller_port.h"
#include "persistence/save_game.h"
#include "platform/anim/animation.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "services/achievements.h"

namespace glz {

GLZ_REGISTER(Burn, Component) {
  t.field("burning", &Burn::burning);
  t.field("Progress", &Burn::Progress);
  t.field("procentText", &Burn::procentText);
  t.field("ProgressBar", &Burn::ProgressBar);
  t.field("ReadyObject", &Burn::ReadyObject);
  t.field("NormalFX", &Burn::NormalFX);
  t.field("BurnFX", &Burn::BurnFX);
  t.field("BurnFingerFX", &Burn::BurnFingerFX);
  t.method("StartFire", &Burn::StartFire);
  t.method("StartBurning", &Burn::StartBurning);
  t.method("Ready", &Burn::Ready);
  t.method("DisableFireFX", &Burn::DisableFireFX);
  t.method("EndBurning", &Burn::EndBurning);
  t.method("UpdateText", &Burn::UpdateText);
}

namespace {

// The depth in front of the main camera at which the finger's flame burns.
constexpr float kFingerFireDepth = 15;

void particleSystemsUnder(GameObject* root, std::vector<ParticleSystem*>& out) {
  out.clear();
  if (root) root->getComponentsInChildren<ParticleSystem>(out, true);
}

void savePot() {
  if (PotControllerPort* pot = PotControllerPort::current()) pot->Save();
}

}  // namespace

int Burn::percentFor(float progress) {
  // The product is taken in double and a hair is shaved off, so 0.29 shows
  // 29 rather than the 30 that its float rounding (28.9999..+) would give.
  const double scaled = double(progress) * 100.0;
  const int p = int(std::ceil(scaled - 1e-4));
  return p < 0 ? 0 : (p > 100 ? 100 : p);
}

void Burn::start() {
  // The bar's fill slides in through the texture offset, which only reads
  // right when the picture is clamped at its edge.
  if (ProgressBar)
    if (auto* r = ProgressBar->getComponent<Renderer>())
      if (auto m = r->sharedMaterial())
        if (auto tex = m->mainTexture()) tex->setWrapMode(TextureWrapMode::Clamp);
}

// After the clip has been sampled, so bar and text show this frame's progress.
void Burn::lateUpdate() {
  if (burning) UpdateText();
}

void Burn::StartFire(Vector3 pos) {
  Vector3 world = pos;
  if (Camera* cam = Camera::main()) world = cam->screenToWorldPoint({pos.x, pos.y, kFingerFireDepth});
  savePot();
  if (BurnFingerFX) {
    BurnFingerFX->transform().setPosition(world);
    EmitFXEmitters(BurnFingerFX);
  }
}

void Burn::StartBurning() {
  if (ReadyObject) ReadyObject->setActive(false);
  burning = true;
  // A second firing starts from an empty bar, not from the last one's 100 %.
  Progress = 0;
  auto* anim = getComponent<Animation>();
  if (!anim || !anim->play(kProgressClip)) Log::error("Burn: the kiln page has no clip \"Progressbar\"");
  SwitchFXEmitters(BurnFX, true);
  UpdateText();
}

void Burn::UpdateText() {
  Progress = Clamp01(Progress);
  if (ProgressBar)
    if (auto* r = ProgressBar->getComponent<Renderer>())
      if (auto m = r->sharedMaterial()) m->setMainTextureOffset({1 - Progress, 0});
  const int percent = percentFor(Progress);
  if (percent != shown_percent_) {
    shown_percent_ = percent;
    text_ = std::to_string(percent);
    text_ += '%';
  }
  if (procentText && procentText->text != text_) procentText->text = text_;
}

void Burn::Ready() {
  burning = false;
  if (ReadyObject) ReadyObject->setActive(true);
  const int total = SaveGame::TotalDzbaneksNo() + 1;
  SaveGame::TotalDzbaneksNo(total);
  achievements::KilnFinished(total);
}

void Burn::DisableFireFX() { SwitchFXEmitters(BurnFX, false); }

void Burn::EndBurning() {
  burning = false;
  MenuControllerPort::deliverTo(MenuControllerKind::GameMenu, Buttons::BurnDone);
  savePot();
  SwitchFXEmitters(NormalFX, true);
}

void Burn::EmitFXEmitters(GameObject* root) {
  static std::vector<ParticleSystem*> systems;
  particleSystemsUnder(root, systems);
  for (ParticleSystem* p : systems) p->play();
}

void Burn::SwitchFXEmitters(GameObject* root, bool new_mode) {
  static std::vector<ParticleSystem*> systems;
  particleSystemsUnder(root, systems);
  for (ParticleSystem* p : systems) {
    p->emission = new_mode;
    // Emission switched on must show fire even where the system was stopped.
    if (new_mode && !p->isPlaying()) p->play();
  }
}

}  // namespace glz
