#pragma once
// ThemeControl: the room's mood. Each activity has a theme (two light
// colours, ambient, background picture, wheel texture, music volume); a
// change darkens the room to the new theme's fade colour, swaps pictures,
// music and, when asked, the pot while it is dark, and brightens into the
// new theme. The menu jumps the scene camera during that darkness.
//
// The six themes are data: "_themes/themes" (assets/_themes/themes.json)
// unless the scene names another table; pictures are "_themes/" + name.
#include <memory>
#include <string>

#include "controls/menu_state.h"
#include "platform/core/engine.h"

namespace glz {

class AudioClip;
class AudioSource;
class Light;
class Material;

class ThemeControl : public Component, public Manager<ThemeControl> {
  GLZ_COMPONENT(ThemeControl)
public:
  struct Theme {
    std::string BackgroundTextureName;
    std::string WheelTextureName;
    Color Color1 = Color::white();
    Color Color2 = Color::white();
    Color Ambient{0.3f, 0.3f, 0.3f, 1};
    float FadeOutTime = 1;   // brightening into this theme
    float FadeInTime = 1;    // darkening when leaving it; 0: leaving is instant
    Color FadeColor{0, 0, 0, 1};
    float SoundVolume = 0.5f;
  };

  // The background that lights the kiln's fire effect.
  static constexpr const char* kForestBackground = "bkg_forest";

  // ---- scene fields, in declaration order ----
  std::shared_ptr<Material> WheelMaterial;
  GameObject* Background = nullptr;  // the background picture's quad
  Light* Light1 = nullptr;
  Light* Light2 = nullptr;
  Theme GniecenieTheme, WypalanieTheme, MalowanieTheme, KolekcjaTheme, AukcjaTheme, PhotoTheme;
  std::shared_ptr<AudioClip> AudioForrest;    // shaping and painting
  std::shared_ptr<AudioClip> AudioWypalanie;  // kiln
  std::shared_ptr<AudioClip> AudioAukcja;     // auction

  // Where the six themes are read from at creation ("" keeps the fields).
  std::string ThemeTable = "_themes/themes";
  // Renderer of the wheel head, whose first material is WheelMaterial when
  // that is not set (scene materials are the renderer's own).
  GameObject* WheelHead = nullptr;

  Color fade_color{0, 0, 0, 1};
  float FadeTime = 1;
  float operation_start_time = 0;
  Theme current_theme, target_theme;
  Themes current_theme_type = Themes::Gniecenie;
  Themes target_theme_type = Themes::Gniecenie;
  bool fade_out = false;
  bool fade_in = false;
  Color light_1{0, 0, 0, 1}, light_2{0, 0, 0, 1}, light_ambient{0, 0, 0, 1};
  bool podmien_dzbanek = false;

  ThemeControl();

  void SwithTheme(Themes next_theme, bool podmien);
  void ManualInit(Themes theme);
  void PodmienDzbanek();
  void FadeEnd();
  void SetBackgroundVolume(float vol);
  void _FadeIn();

  // The theme record of a type (NIC: the current one).
  const Theme& ThemeFor(Themes type) const;
  // Reads the six themes from a JSON table; false (and the fields as they
  // were) when the text is not a valid table.
  bool LoadThemes(std::string_view json_text, std::string& error);
  AudioSource* music() const { return music_; }

  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;

private:
  void ApplyPictures(const Theme& theme);
  void CaptureLights();
  void SetLights(const Color& c1, const Color& c2, const Color& ambient);
  void DarkSwap();
  float MusicVolume() const;
  void SetMusicVolume(float v);

  AudioSource* music_ = nullptr;
  bool swapped_ = false;  // the dark swap of this darkening has run
};

template <>
struct FieldTraits<ThemeControl::Theme> {
  static void load(ThemeControl::Theme& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glz
