/*
 * Keeps the process-wide table of component types, resolves names against it, and turns JSON
 * references and colours into values while a file loads. Name lookups walk from a type up through
 * its bases. A LoadContext gathers ids and pending references while objects are built;
 * resolveReferences() then runs the assignments, so it has to follow the last addObject() that a
 * reference may need.
 */
#include "platform/core/reflect.h"

#include <map>

namespace glz {
namespace {
// A function-local static, so static initialisers in other source files find the map built
// whenever they run. Each TypeInfo keeps its address, which base pointers and isA() depend on.
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& registry() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> r;
  return r;
}
}  // namespace

// The walk starts at the type itself, so its own entry hides one of the same name in a base.
const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->methods.find(method);
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

// Compares addresses, not names, which works because define() keeps one TypeInfo per name. A type
// counts as itself.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

TypeInfo& TypeRegistry::define(std::string name, const TypeInfo* base) {
  auto& r = registry();
  auto it = r.find(name);
  if (it != r.end()) return *it->second;  // defined once; later calls return it
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->base = base;
  TypeInfo& ref = *info;
  r.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto& r = registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : registry()) out.push_back(info.get());
  return out;
}

// ------------------------------------------------------------- LoadContext

void LoadContext::fail(const std::string& what) const {
  std::string msg = file;
  if (!object.empty()) msg += ": object '" + object + "'";
  if (!field.empty()) msg += ": field '" + field + "'";
  throw SceneError(msg + ": " + what);
}

// A JSON null leaves the field as it is, since assign is then not called.
void LoadContext::deferReference(const nlohmann::json& ref, std::function<void(GameObject*)> assign) {
  if (ref.is_null()) return;
  if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string())
    fail("expected a reference {\"ref\": \"id\"}, got " + ref.dump());
  // The position is copied because the context will have moved on to other objects when the
  // reference is resolved.
  pending_.push_back({ref, file, object, field, std::move(assign)});
}

void LoadContext::addObject(const std::string& id, GameObject* object) { ids_.emplace_back(id, object); }

// For "table/leg/foot" the id is "table" and "leg/foot" is looked up below that object. With
// duplicate ids the first one added wins, even when its path leads nowhere.
GameObject* LoadContext::findObject(std::string_view idOrPath) const {
  size_t slash = idOrPath.find('/');
  std::string_view id = idOrPath.substr(0, slash);
  for (auto& [key, obj] : ids_) {
    if (key != id) continue;
    if (slash == std::string_view::npos) return obj;
    Transform* t = obj->transform().find(idOrPath.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  return nullptr;
}

// Stops at the first missing target; assignments before it have already been made.
void LoadContext::resolveReferences() {
  for (auto& p : pending_) {
    std::string target = p.ref["ref"].get<std::string>();
    GameObject* o = findObject(target);
    if (!o) {
      throw SceneError(p.file + ": object '" + p.object + "': field '" + p.field +
                       "': no object with id '" + target + "'");
    }
    p.assign(o);
  }
  pending_.clear();
}

// ------------------------------------------------------------------ values

Color detail::parseColor(const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Reads the two hex digits at i as 0 to 1: "80" gives 128 / 255, about 0.502.
      auto hex = [&](size_t i) {
        unsigned v = 0;
        for (size_t k = i; k < i + 2; ++k) {
          char c = s[k];
          v <<= 4;
          if (c >= '0' && c <= '9') v |= unsigned(c - '0');
          else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
          else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
          else ctx.fail("bad colour " + s);
        }
        return float(v) / 255.0f;
      };
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    }
    ctx.fail("bad colour " + s);
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // With three numbers the alpha keeps Color's default.
    Color c;
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) ctx.fail("bad colour " + j.dump());
      c.data()[i] = j[i].get<float>();
    }
    return c;
  }
  ctx.fail("expected a colour [r, g, b, a] or \"#RRGGBB\", got " + j.dump());
}

}  // namespace glz
