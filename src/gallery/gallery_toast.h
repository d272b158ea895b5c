#pragma once
// GalleryToast: the desktop's short toast text — a small ribbon with a
// localised caption that shows for a moment and fades away. The text shown is
// also written to the log.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class Material;
class TextMesh;
class TextSettings;

class GalleryToast : public Component, public Manager<GalleryToast> {
  GLZ_COMPONENT(GalleryToast)
public:
  float ShowSeconds = 2.0f;  // fully shown
  float FadeSeconds = 0.5f;  // then fading
  TextSettings* Caption = nullptr;

  // Shows the text of a text id; logs "Toast: " + its English form.
  static void Show(const std::string& textID, const std::string& englishText);
  void ShowText(const std::string& textID);

  bool showing() const { return left_ > 0; }

  void awake() override;
  void update() override;

private:
  void collect();
  void setAlpha(float a);
  struct Faded {
    std::shared_ptr<Material> material;
    float alpha;
  };
  std::vector<Faded> materials_;
  std::vector<TextMesh*> texts_;
  std::vector<float> textAlpha_;
  float left_ = 0;
  bool collected_ = false;
};

}  // namespace glz
