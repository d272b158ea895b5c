#pragma once
// Theme2: the studio's backgrounds. Seven of them, each three pictures under
// "_photothemes/": the main picture on walls 2 and 4, its companion ("blue")
// on walls 1 and 3 and the floor ("ground"). ChangeBackground steps through
// them in order and wraps from the plain one to the cottage.
#include <array>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace glz {

class Theme2 : public Component, public Manager<Theme2> {
  GLZ_COMPONENT(Theme2)
public:
  static constexpr int kThemes = 7;
  static constexpr int kPlain = 6;
  static constexpr const char* kFolder = "_photothemes/";

  int currentTheme = kPlain;
  GameObject* backgroundButton = nullptr;

  // Picture names per background (scene values): main, companion, floor.
  std::string bkg_cottage_preview_name, bkg_cottage_preview_blue_name, bkg_cottage_preview_ground_name;
  std::string bkg_gallery_preview_name, bkg_gallery_preview_blue_name, bkg_gallery_preview_ground_name;
  std::string bkg_hall_preview_name, bkg_hall_preview_blue_name, bkg_hall_preview_ground_name;
  std::string bkg_hangings_preview_name, bkg_hangings_preview_blue_name, bkg_hangings_preview_ground_name;
  std::string bkg_japan_preview_name, bkg_japan_preview_blue_name, bkg_japan_preview_ground_name;
  std::string bkg_neandertal_preview_name, bkg_neandertal_preview_blue_name, bkg_neandertal_preview_ground_name;
  std::string bkg_preview_name, bkg_preview_blue_name, bkg_preview_ground_name;

  GameObject* wall1 = nullptr;
  GameObject* wall2 = nullptr;
  GameObject* wall3 = nullptr;
  GameObject* wall4 = nullptr;
  GameObject* ground = nullptr;

  void nextTheme();
  // Puts background aTheme on the walls and floor; outside 0..5 the plain one.
  void setWallTextures(int aTheme);
  // The picture "_photothemes/" + name; null (logged) when there is none.
  static std::shared_ptr<Texture2D> LoadResource(const std::string& name);

  // The three names of a background (index as setWallTextures reads it).
  struct Names {
    const std::string* main;
    const std::string* blue;
    const std::string* ground;
  };
  Names namesOf(int aTheme) const;

  void awake() override;
};

}  // namespace glz
