/*
 * Loads the theme table and runs the change from one theme to another as a small state machine
 * driven by update. SwithTheme records the target and starts the darkening, update blends the
 * lights and calls DarkSwap when the time is up, and a delayed _FadeIn starts the brightening.
 * Both blends run from the colours saved by CaptureLights, over FadeTime seconds counted from
 * operation_start_time, so these values must be set together whenever a phase begins.
 * current_theme and current_theme_type describe the theme being left until DarkSwap replaces them.
 */
#include "themes/theme_control.h"

#include <nlohmann/json.hpp>

#include "controls/menu_ports.h"
#include "persistence/save_game.h"
#include "platform/audio/audio.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"

namespace glz {

// Works on a copy that starts from the present value: keys the object omits keep what they had,
// and a failure part way through leaves v untouched. An unknown key is an error, so a misspelt
// name does not pass unnoticed.
void FieldTraits<ThemeControl::Theme>::load(ThemeControl::Theme& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a theme must be an object, got " + j.dump());
  ThemeControl::Theme t = v;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (k == "BackgroundTextureName") FieldTraits<std::string>::load(t.BackgroundTextureName, *it, ctx);
    else if (k == "WheelTextureName") FieldTraits<std::string>::load(t.WheelTextureName, *it, ctx);
    else if (k == "Color1") FieldTraits<Color>::load(t.Color1, *it, ctx);
    else if (k == "Color2") FieldTraits<Color>::load(t.Color2, *it, ctx);
    else if (k == "Ambient") FieldTraits<Color>::load(t.Ambient, *it, ctx);
    else if (k == "FadeOutTime") FieldTraits<float>::load(t.FadeOutTime, *it, ctx);
    else if (k == "FadeInTime") FieldTraits<float>::load(t.FadeInTime, *it, ctx);
    else if (k == "FadeColor") FieldTraits<Color>::load(t.FadeColor, *it, ctx);
    else if (k == "SoundVolume") FieldTraits<float>::load(t.SoundVolume, *it, ctx);
    else ctx.fail("unknown theme key \"" + k + "\"");
  }
  v = t;
}

GLZ_REGISTER(ThemeControl, Component) {
  t.field("WheelMaterial", &ThemeControl::WheelMaterial);
  t.field("Background", &ThemeControl::Background);
  t.field("Light1", &ThemeControl::Light1);
  t.field("Light2", &ThemeControl::Light2);
  t.field("GniecenieTheme", &ThemeControl::GniecenieTheme);
  t.field("WypalanieTheme", &ThemeControl::WypalanieTheme);
  t.field("MalowanieTheme", &ThemeControl::MalowanieTheme);
  t.field("KolekcjaTheme", &ThemeControl::KolekcjaTheme);
  t.field("AukcjaTheme", &ThemeControl::AukcjaTheme);
  t.field("PhotoTheme", &ThemeControl::PhotoTheme);
  t.field("AudioForrest", &ThemeControl::AudioForrest);
  t.field("AudioWypalanie", &ThemeControl::AudioWypalanie);
  t.field("AudioAukcja", &ThemeControl::AudioAukcja);
  t.field("ThemeTable", &ThemeControl::ThemeTable);
  t.field("WheelHead", &ThemeControl::WheelHead);
  t.method("_FadeIn", &ThemeControl::_FadeIn);
  t.method("PodmienDzbanek", &ThemeControl::PodmienDzbanek);
  t.method("FadeEnd", &ThemeControl::FadeEnd);
  t.method("SetBackgroundVolume", &ThemeControl::SetBackgroundVolume);
}

namespace {

// Pairs each table key with the field it fills. LoadThemes walks this list both to read and to
// store, so an entry added here also becomes a required key in the table.
constexpr std::pair<const char*, ThemeControl::Theme ThemeControl::*> kTableKeys[] = {
    {"Gniecenie", &ThemeControl::GniecenieTheme}, {"Wypalanie", &ThemeControl::WypalanieTheme},
    {"Malowanie", &ThemeControl::MalowanieTheme}, {"Kolekcja", &ThemeControl::KolekcjaTheme},
    {"Aukcja", &ThemeControl::AukcjaTheme},       {"Photo", &ThemeControl::PhotoTheme},
};

Color lerpColor(const Color& a, const Color& b, float t) { return Lerp(a, b, t); }

std::shared_ptr<Material> rendererMaterial(GameObject* o) {
  if (!o) return nullptr;
  auto* r = o->getComponent<Renderer>();
  return r ? r->sharedMaterial() : nullptr;
}

}  // namespace

ThemeControl::ThemeControl() = default;

bool ThemeControl::LoadThemes(std::string_view text, std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // also numbers too large to hold
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!j.is_object()) {
    error = "the table must be an object";
    return false;
  }
  // All themes are read into this array first and copied to the fields only after the last one
  // succeeds, so a bad entry cannot leave a mix of old and new themes.
  Theme read[std::size(kTableKeys)];
  try {
    LoadContext ctx;
    ctx.file = ThemeTable;
    for (size_t i = 0; i < std::size(kTableKeys); ++i) {
      const char* key = kTableKeys[i].first;
      ctx.object = key;
      if (!j.contains(key)) ctx.fail("missing");
      // Seeds the entry with the field's present value: a table entry holding only SoundVolume
      // changes the volume and keeps the scene's colours, pictures and times.
      read[i] = this->*kTableKeys[i].second;
      FieldTraits<Theme>::load(read[i], j[key], ctx);
    }
  } catch (const SceneError& e) {
    error = e.what();
    return false;
  }
  for (size_t i = 0; i < std::size(kTableKeys); ++i) this->*kTableKeys[i].second = read[i];
  return true;
}

const ThemeControl::Theme& ThemeControl::ThemeFor(Themes type) const {
  switch (type) {
    // Shaping and painting share this type: create state 2 selects the painting theme, any other
    // state the shaping one.
    case Themes::Gniecenie: return SaveGame::getCreateState() == 2 ? MalowanieTheme : GniecenieTheme;
    case Themes::Wypalanie: return WypalanieTheme;
    case Themes::Malowanie: return MalowanieTheme;
    case Themes::Kolekcja: return KolekcjaTheme;
    case Themes::Aukcja: return AukcjaTheme;
    case Themes::Photo: return PhotoTheme;
    case Themes::NIC: break;
  }
  return current_theme;
}

void ThemeControl::awake() {
  music_ = getComponent<AudioSource>();
  if (!WheelMaterial) WheelMaterial = rendererMaterial(WheelHead);
  if (!Light1 || !Light2) {
    // A scene that does not link its lights gets its first two.
    if (World* w = World::current())
      for (auto& o : w->objects()) {
        auto* l = o->getComponent<Light>();
        // Skips a light that is already linked, so a scene that links only one does not get the
        // same light in both slots.
        if (!l || l == Light1 || l == Light2) continue;
        if (!Light1) Light1 = l;
        else if (!Light2) Light2 = l;
      }
  }
  if (!ThemeTable.empty()) {
    std::string error;
    auto text = Resources::loadText(ThemeTable);
    if (!text) error = "not found";
    else LoadThemes(text->text, error);
    if (!error.empty()) Log::error("ThemeControl: theme table " + ThemeTable + ": " + error + "; the scene's themes stay");
  }
}

void ThemeControl::start() {
  fade_out = false;
  fade_in = true;
  current_theme = SaveGame::getCreateState() == 2 ? MalowanieTheme : GniecenieTheme;
  // The collection theme only when there is a collection to open.
  const bool collection = SaveGame::instance && SaveGame::instance->getSavedDzbaneksNo() > 0;
  if (Prefs::GetInt(kStartInCollectionKey, 0) == 1 && collection) current_theme = KolekcjaTheme;
  // update brightens toward target_theme, so it must match the starting theme even though no
  // switch was asked for.
  target_theme = current_theme;
  operation_start_time = Time::time();
  // The room opens from black and silence: these are the blend's starting colours, and the music
  // starts at volume 0 for update to raise.
  light_1 = light_2 = light_ambient = Color(0, 0, 0, 1);
  FadeTime = 1;
  ApplyPictures(current_theme);
  SetLights(light_1, light_2, light_ambient);
  if (music_) {
    if (!music_->clip) music_->clip = AudioForrest;
    music_->loop = true;
    SetMusicVolume(0);
    if (music_->clip && !music_->isPlaying()) music_->play();
  }
}

void ThemeControl::update() {
  const float now = Time::time();
  // The elapsed share of the phase: 0.5 s into a FadeTime of 2 gives 0.25. A FadeTime of 0 counts
  // as finished, which also avoids dividing by zero.
  const float t = FadeTime > 0 ? (now - operation_start_time) / FadeTime : 1.0f;
  if (fade_in) {
    if (Light1) Light1->color = lerpColor(light_1, target_theme.Color1, t);
    if (Light2) Light2->color = lerpColor(light_2, target_theme.Color2, t);
    RenderSettings::setAmbientLight(lerpColor(light_ambient, target_theme.Ambient, t));
    // Closes 8% of the remaining gap at each update: toward 0.5 from silence, the volume goes to
    // 0.04, then to about 0.077.
    SetMusicVolume(Lerp(MusicVolume(), current_theme.SoundVolume, 0.08f));
  }
  // SwithTheme does not clear fade_in, so both blocks can run in one update. This one must come
  // second for the darkening colours to win.
  if (fade_out) {
    // Snaps to the full fade colour near the end and holds it there, since t keeps growing past 1
    // while the room waits for _FadeIn.
    const float d = t > 0.98f ? 1.0f : t;
    SetLights(lerpColor(light_1, fade_color, d), lerpColor(light_2, fade_color, d),
              lerpColor(light_ambient, fade_color, d));
    SetMusicVolume(Lerp(MusicVolume(), 0.0f, 0.08f));
    // The lights were set to the fade colour just above, so the swap happens in full darkness and
    // CaptureLights saves that colour as the start of the brightening.
    if (now - operation_start_time >= FadeTime && !swapped_) DarkSwap();
  }
}

// The room is dark: everything that must not be seen changing changes now.
// It runs once per darkening; the room stays dark until _FadeIn.
void ThemeControl::DarkSwap() {
  swapped_ = true;
  invoke("_FadeIn", 0.1f);
  if (WorkshopMenuPort* menu = WorkshopMenuPort::current())
    menu->SetKilnFXActive(target_theme.BackgroundTextureName == kForestBackground);
  ApplyPictures(target_theme);
  CaptureLights();
  current_theme = target_theme;
  // From here FadeTime is the brightening time of the new theme. The darkening block may still run
  // until _FadeIn, but it then blends the fade colour into itself, so the room stays dark.
  FadeTime = target_theme.FadeOutTime;
  if (podmien_dzbanek) {
    podmien_dzbanek = false;
    PodmienDzbanek();
  }
  // Tests the theme being left, so it must run before current_theme_type is replaced at the end.
  if (current_theme_type == Themes::Wypalanie) CallPotController("Wypal", true);
  std::shared_ptr<AudioClip> clip;
  switch (target_theme_type) {
    case Themes::Wypalanie: clip = AudioWypalanie; break;
    case Themes::Gniecenie:
    case Themes::Malowanie: clip = AudioForrest; break;
    case Themes::Aukcja: clip = AudioAukcja; break;
    // The collection and photo themes have no clip of their own: the one already set stays, and
    // starts over below.
    default: break;
  }
  if (music_) {
    if (clip) music_->clip = clip;
    music_->stop();
    if (music_->clip) music_->play();
  }
  current_theme_type = target_theme_type;
}

void ThemeControl::SwithTheme(Themes next, bool podmien) {
  if (next == current_theme_type || next == Themes::NIC) return;
  fade_out = true;
  swapped_ = false;
  // A switch asked for between the swap and the brightening would otherwise be cut short by the
  // _FadeIn still pending from the previous one.
  cancelInvoke("_FadeIn");
  podmien_dzbanek = podmien;
  target_theme_type = next;
  target_theme = ThemeFor(next);
  operation_start_time = Time::time();
  // Starts from the colours now on screen, so a switch in the middle of a brightening does not
  // jump.
  CaptureLights();
  if (current_theme.FadeInTime <= 0) {
    // Leaving this theme is instant: the swap runs now and the room
    // brightens from its present colours into the new theme.
    fade_out = false;
    DarkSwap();
    // DarkSwap has just scheduled a delayed _FadeIn. Left pending, it would restart the clock
    // after 0.1 s and throw the lights back to their starting colours.
    cancelInvoke("_FadeIn");
    _FadeIn();
    return;
  }
  FadeTime = current_theme.FadeInTime;
  fade_color = target_theme.FadeColor;
}

void ThemeControl::_FadeIn() {
  fade_out = false;
  fade_in = true;
  operation_start_time = Time::time();
}

// Sets the types only, with no fade, picture or music change. A later SwithTheme to the same type
// returns at once.
void ThemeControl::ManualInit(Themes theme) { current_theme_type = target_theme_type = theme; }

void ThemeControl::PodmienDzbanek() {
  SaveGame* save = SaveGame::instance;
  // With no save, or no pot scheduled (id -1), the pot controller loads "TempDzban"; otherwise the
  // save loads the scheduled collection pot.
  if (!save || save->sheduled_for_load_id == -1) {
    if (PotControllerPort* pot = PotControllerPort::current()) pot->Load("TempDzban");
    return;
  }
  save->LoadCollectionDzban();
}

void ThemeControl::FadeEnd() {
  operation_start_time = 0;
  SetLights(target_theme.Color1, target_theme.Color2, target_theme.Ambient);
}

void ThemeControl::SetBackgroundVolume(float vol) { SetMusicVolume(vol); }

void ThemeControl::onApplicationPause(bool) {
  if (music_ && music_->clip) {
    music_->stop();
    music_->play();
  }
}

void ThemeControl::ApplyPictures(const Theme& theme) {
  auto apply = [](const std::shared_ptr<Material>& m, const std::string& name) {
    // An empty name means the theme leaves that picture as it is.
    if (!m || name.empty()) return;
    auto tex = Resources::load<Texture2D>("_themes/" + name);
    if (!tex) {
      Log::warning("ThemeControl: no picture _themes/" + name);
      return;
    }
    if (m->mainTexture() != tex) m->setMainTexture(tex);
  };
  apply(rendererMaterial(Background), theme.BackgroundTextureName);
  apply(WheelMaterial, theme.WheelTextureName);
}

void ThemeControl::CaptureLights() {
  // An unlinked light is saved as black, so the blends always have a defined start.
  light_1 = Light1 ? Light1->color : Color(0, 0, 0, 1);
  light_2 = Light2 ? Light2->color : Color(0, 0, 0, 1);
  light_ambient = RenderSettings::ambientLight();
}

void ThemeControl::SetLights(const Color& c1, const Color& c2, const Color& ambient) {
  if (Light1) Light1->color = c1;
  if (Light2) Light2->color = c2;
  RenderSettings::setAmbientLight(ambient);
}

float ThemeControl::MusicVolume() const { return music_ ? music_->volume : 0; }

void ThemeControl::SetMusicVolume(float v) {
  if (music_) music_->volume = v;
}

}  // namespace glz
