/*
 * Applies one of two JSON layouts to a game object, chosen by whether the screen is wider than
 * tall. start applies the first one; update and onEnable compare the screen's shape with applied_
 * and call Apply only when they differ. The private apply writes the transform and the component
 * fields through reflection, then runs the listed methods, which can therefore rely on the new
 * values.
 */
#include "widgets/orientation_layout.h"

#include <string>

#include "platform/core/field_traits.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/screen.h"

namespace glz {

// A layout is kept as the JSON the scene file wrote; its values are read
// when it is applied.
template <>
struct FieldTraits<nlohmann::json> {
  // This specialisation has to stand before the registration below, which needs it for the two
  // layout fields.
  static void load(nlohmann::json& out, const nlohmann::json& j, LoadContext&) { out = j; }
};

GLZ_REGISTER(OrientationLayout, Component) {
  t.field("Portrait", &OrientationLayout::Portrait);
  t.field("Landscape", &OrientationLayout::Landscape);
  t.method("Apply", &OrientationLayout::Apply);
}

namespace {
// A square screen counts as portrait: 800 by 800 is not wider than tall.
bool landscapeScreen() { return Screen::width() > Screen::height(); }

Component* componentNamed(GameObject& o, std::string_view type) {
  const TypeInfo* info = TypeRegistry::find(type);
  if (!info) return nullptr;
  for (const auto& c : o.components())
    if (c->type().isA(*info)) return c.get();
  return nullptr;
}
}  // namespace

void OrientationLayout::start() { Apply(); }

void OrientationLayout::onEnable() {
  // Before start the layout waits for it, so that start-up order stays as it was.
  if (applied_ != 0 && applied_ != (landscapeScreen() ? 2 : 1)) Apply();
}

void OrientationLayout::update() {
  if (applied_ != (landscapeScreen() ? 2 : 1)) Apply();
}

void OrientationLayout::Apply() {
  const bool landscape = landscapeScreen();
  apply(landscape ? Landscape : Portrait, landscape ? "Landscape" : "Portrait");
  // Set even when the layout was not an object; otherwise update would call Apply again every
  // frame.
  applied_ = landscape ? 2 : 1;
}

void OrientationLayout::apply(const nlohmann::json& layout, const char* which) {
  if (!layout.is_object()) return;
  const std::string where = gameObject().name() + "'s " + which + " layout";
  // warned_ is shared by both layouts and not reset here, so later problems stay silent after the
  // first.
  auto problem = [&](const std::string& what) {
    if (!warned_) Log::warning("OrientationLayout: " + where + ": " + what + "; skipped");
    warned_ = true;
  };
  LoadContext ctx;
  ctx.file = "layout";
  ctx.object = gameObject().name();
  Transform& t = transform();
  for (auto it = layout.begin(); it != layout.end(); ++it) {
    // The try sits inside the loop so that a bad value ends only its own key: that component's
    // earlier fields stay set, its later ones are left out, and the next key goes on.
    const std::string& key = it.key();
    try {
      if (key == "position") {
        Vector3 p;
        FieldTraits<Vector3>::load(p, *it, ctx);
        t.setLocalPosition(p);
      } else if (key == "scale") {
        Vector3 s;
        FieldTraits<Vector3>::load(s, *it, ctx);
        t.setLocalScale(s);
      } else if (key != "call") {
        Component* c = componentNamed(gameObject(), key);
        if (!c || !it->is_object()) {
          problem("no component " + key);
          continue;
        }
        for (auto f = it->begin(); f != it->end(); ++f) {
          const FieldInfo* field = c->type().findField(f.key());
          if (!field) {
            problem("no field " + key + "." + f.key());
            continue;
          }
          ctx.field = f.key();
          field->load(*c, *f, ctx);
        }
      }
    } catch (const SceneError& e) {
      problem(e.what());
    }
  }
  // The calls come after every value is in place.
  if (auto calls = layout.find("call"); calls != layout.end() && calls->is_array()) {
    for (const nlohmann::json& call : *calls) {
      const std::string text = call.is_string() ? call.get<std::string>() : std::string();
      // "BorderedGUI.UpdateSize" has its dot at 11, so the method name starts at 12. An entry that
      // is not a string becomes empty text, has no dot and is reported.
      const size_t dot = text.find('.');
      Component* c = dot == std::string::npos ? nullptr : componentNamed(gameObject(), text.substr(0, dot));
      const MethodInfo* m = c ? c->type().findMethod(text.substr(dot + 1)) : nullptr;
      if (!m) {
        problem("no method " + text);
        continue;
      }
      m->call(*c, MessageArg{});
    }
  }
}

}  // namespace glz
