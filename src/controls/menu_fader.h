#pragma once
// MenuFader: the overlay fade that the workshop menu and the studio menu
// share. The menu's scene lists FadeMaterials, but the page prefabs bring
// their own materials, so listing them in the scene is not enough: every quad
// and caption under the menu's pages follows the overlay too, from the
// opacity it was made with (gathered once, on the menu's first frame).
// Button highlights (their buttons fade them) and particle effects are left
// alone.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class Animation;
class Material;
class MenuPage;

class MenuFader {
public:
  struct PageMaterial {
    std::shared_ptr<Material> material;
    float alpha = 1;
  };

  // Gathers the materials of the pages' quads and captions (and the default
  // font's, which captions without a material of their own draw with), and
  // of `extras`, interface beside the pages that must fade with them (the
  // order card); `keep` is an object whose renderer is not faded (null: none).
  void collect(const std::vector<MenuPage*>& pages, const std::vector<std::shared_ptr<Material>>& listed,
               const GameObject* keep = nullptr, const std::vector<GameObject*>& extras = {});
  // Alpha = fade for the listed materials, the gathered opacity x fade for the others.
  void apply(const std::vector<std::shared_ptr<Material>>& listed, float fade) const;
  const std::vector<PageMaterial>& pageMaterials() const { return page_materials_; }

  // Plays one of the menu's fade clips; false, with a warning naming the
  // menu, when it has none of that name (the caller ends the step itself).
  static bool playClip(Animation* animation, const char* clip, std::string_view menu, const GameObject& owner);

private:
  std::vector<PageMaterial> page_materials_;
};

}  // namespace glz
