#pragma once
// AboutCredits: the About page's credits, read from a data file (sections of
// fonts and libraries; a line is a name and its licence), laid out as a
// column of captions: a section title (a text id, so it follows the
// language), then for each line its name with its licence below it. The
// column scrolls under a drag in the window (a UniversalSlider on the Window
// child) and every caption is cut at the window's edges (Renderer::setClip),
// so the list can be longer than its place on the panel.
//
// Data ("_about/credits.json"):
//   {"sections": [{"title": "ID_ABOUT_FONTS",
//                  "lines": [{"name": "Noto Sans", "licence": "SIL Open Font License 1.1"}]}]}
// A damaged file, or a line without a name or licence, is logged; what can
// be read is shown.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

class TextMesh;
class UniversalSlider;

class AboutCredits : public Component {
  GLZ_COMPONENT(AboutCredits)
public:
  struct Line {
    std::string name, licence;
  };
  struct Section {
    std::string title;  // text id
    std::vector<Line> lines;
  };
  // The sections of a credits file; problems are added to `problems`.
  static std::vector<Section> parse(std::string_view json, std::vector<std::string>& problems);

  // ---- designer values ----
  std::string Source = "_about/credits";
  GameObject* Window = nullptr;  // carries the drag collider and the slider; its box is the view
  GameObject* Lines = nullptr;   // holds the captions; the slider moves it
  Vector2 View{2.4f, 1.6f};      // the window's size, centred on Window, its local units
  float TitleSize = 0.05f;       // character sizes
  float NameSize = 0.046f;
  float LicenceSize = 0.038f;
  float TitleStep = 0.2f;        // the height each caption takes in the column
  float NameStep = 0.13f;
  float LicenceStep = 0.17f;
  Color TitleColor{0.55f, 0.25f, 0.12f, 1};
  Color NameColor{0.32f, 0.2f, 0.1f, 1};
  Color LicenceColor{0.45f, 0.34f, 0.25f, 1};

  const std::vector<Section>& sections() const { return sections_; }
  // The captions made, in column order (titles, names and licences).
  const std::vector<TextMesh*>& captions() const { return captions_; }
  float contentHeight() const { return height_; }

  void start() override;
  void lateUpdate() override;

private:
  TextMesh* addCaption(const std::string& text, const std::string& textId, float size, const Color& color,
                       float& y);
  void build();

  std::vector<Section> sections_;
  std::vector<TextMesh*> captions_;
  float height_ = 0;
  bool built_ = false;
};

}  // namespace glz
