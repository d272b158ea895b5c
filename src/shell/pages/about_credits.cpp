/*
 * Builds the credits column once and keeps it cut to a scrolling window. The first start() loads
 * the text, parses it into sections and makes one caption per title, name and licence under Lines,
 * then uses the measured column height to set how far the slider may travel. From then on
 * lateUpdate() clips the stored captions to the window's box each frame. The captions belong to
 * the scene; this component keeps plain pointers to them.
 */
#include "shell/pages/about_credits.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "controls/menu_controller_port.h"
#include "platform/core/resources.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "text/text_settings.h"
#include "widgets/sliders/universal_slider.h"

namespace glz {

GLZ_REGISTER(AboutCredits, Component) {
  t.field("Source", &AboutCredits::Source);
  t.field("Window", &AboutCredits::Window);
  t.field("Lines", &AboutCredits::Lines);
  t.field("View", &AboutCredits::View);
  t.field("TitleSize", &AboutCredits::TitleSize);
  t.field("NameSize", &AboutCredits::NameSize);
  t.field("LicenceSize", &AboutCredits::LicenceSize);
  t.field("TitleStep", &AboutCredits::TitleStep);
  t.field("NameStep", &AboutCredits::NameStep);
  t.field("LicenceStep", &AboutCredits::LicenceStep);
  t.field("TitleColor", &AboutCredits::TitleColor);
  t.field("NameColor", &AboutCredits::NameColor);
  t.field("LicenceColor", &AboutCredits::LicenceColor);
}

// Damaged entries are skipped and reported through `problems`, so one bad line does not cost the
// rest. A section without a "lines" list is kept with its title alone and is not reported.
std::vector<AboutCredits::Section> AboutCredits::parse(std::string_view json, std::vector<std::string>& problems) {
  std::vector<Section> out;
  // The last argument turns exceptions off: malformed text yields a discarded value, which the
  // next test catches. That test must also check contains() before indexing, since [] on a const
  // object needs the key to exist.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sections") || !doc["sections"].is_array()) {
    problems.push_back("the file is not an object with a \"sections\" list");
    return out;
  }
  // A missing key and a value that is not a string both read as empty, so the callers need only
  // one emptiness test.
  auto text = [](const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  for (const auto& s : doc["sections"]) {
    if (!s.is_object()) {
      problems.push_back("a section is not an object");
      continue;
    }
    Section section{text(s, "title"), {}};
    if (auto lines = s.find("lines"); lines != s.end() && lines->is_array()) {
      for (const auto& l : *lines) {
        // An entry that is not an object becomes an empty Line and is rejected by the same test as
        // an incomplete one.
        Line line = l.is_object() ? Line{text(l, "name"), text(l, "licence")} : Line{};
        if (line.name.empty() || line.licence.empty()) {
          problems.push_back("a line of \"" + section.title + "\" lacks its name or licence");
          continue;
        }
        section.lines.push_back(std::move(line));
      }
    }
    out.push_back(std::move(section));
  }
  return out;
}

void AboutCredits::start() {
  if (!built_) build();
  if (!Window) return;
  if (auto* slider = Window->getComponent<UniversalSlider>()) {
    // The drag is measured through the interface camera the page is seen by.
    if (!slider->camera)
      if (MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu))
        slider->camera = menu->menuGUICamera();
    // The slider travels only as far as the column overhangs the view: a height of 2.5 in a view
    // of 1.6 gives 0.9. A shorter column, or a failed build that left the height at 0, gives 0.
    slider->SetMaxLen(std::max(0.0f, height_ - View.y));
  }
}

// A caption with a text id gets its words through TextSettings; one without shows `text` as it is.
// y is only read here, and build() moves it down after each call.
TextMesh* AboutCredits::addCaption(const std::string& text, const std::string& textId, float size,
                                   const Color& color, float& y) {
  GameObject& o = GameObject::create(textId.empty() ? text : textId, &Lines->transform());
  o.setLayer(Lines->layer());
  o.transform().setLocalPosition({0, y, 0});
  TextMesh& mesh = o.addComponent<TextMesh>();
  mesh.text = text;
  mesh.characterSize = size;
  mesh.anchor = TextAnchor::UpperCenter;
  mesh.alignment = TextAlignment::Center;
  mesh.color = color;
  if (!textId.empty()) {
    auto& settings = o.addComponent<TextSettings>();
    settings.mAlignment = TextAlignment::Center;
    settings.MaxWidth = View.x;
    settings.setNewTextID(textId);
  }
  captions_.push_back(&mesh);
  return &mesh;
}

void AboutCredits::build() {
  // Set before anything can fail, so a missing Lines object or source is logged once and not tried
  // again.
  built_ = true;
  if (!Lines) {
    Log::error("AboutCredits: no Lines object to hold the credits");
    return;
  }
  auto asset = Resources::loadText(Source);
  if (!asset) {
    Log::error("AboutCredits: the credits \"" + Source + "\" are missing");
    return;
  }
  std::vector<std::string> problems;
  sections_ = parse(asset->text, problems);
  for (const std::string& p : problems) Log::error("AboutCredits: " + Source + ": " + p);

  // The column starts at the window's top edge and runs down.
  float y = View.y * 0.5f;
  for (const Section& s : sections_) {
    // Each section but the first gets an extra gap, 0.08 with the default TitleStep. Comparing
    // addresses works because the loop takes the sections by reference.
    if (&s != &sections_.front()) y -= TitleStep * 0.4f;
    if (!s.title.empty()) {
      addCaption({}, s.title, TitleSize, TitleColor, y);
      y -= TitleStep;
    }
    for (const Line& l : s.lines) {
      addCaption(l.name, {}, NameSize, NameColor, y);
      y -= NameStep;
      addCaption(l.licence, {}, LicenceSize, LicenceColor, y);
      y -= LicenceStep;
    }
  }
  // With the defaults, one titled section with one line runs from 0.8 down to 0.3, a height of
  // 0.5. The step below the last licence is included.
  height_ = View.y * 0.5f - y;
}

// The box is worked out anew each frame, so the cut follows a window that moves or changes scale.
void AboutCredits::lateUpdate() {
  if (!Window) return;
  // The window's box in world x and y, where the cameras cut.
  const Transform& w = Window->transform();
  const Vector3 centre = w.position();
  const Vector3 scale = w.lossyScale();
  // The absolute value keeps lo below hi when a scale is negative. A View.x of 2.4 at scale 0.5
  // gives a half width of 0.6.
  const Vector2 half{std::fabs(View.x * scale.x) * 0.5f, std::fabs(View.y * scale.y) * 0.5f};
  const Vector2 lo{centre.x - half.x, centre.y - half.y}, hi{centre.x + half.x, centre.y + half.y};
  for (TextMesh* t : captions_)
    if (MeshRenderer* r = t->meshRenderer()) r->setClip(lo, hi);
}

}  // namespace glz
