/*
 * Holds a shader and a flat list of property values keyed by id, and builds materials from JSON.
 * Setters go through slot, which adds a missing entry, while getters go through find and return a
 * neutral value when there is none. The shader's defaults are filled in on construction and on a
 * shader change, without replacing entries already there. Material files and inline scene objects
 * both end in fromJson, which drops the half-built material at the first error.
 */
#include "platform/render/material.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace glz {

namespace {
// The result is still null when "Diffuse" is not found either, which is why addDefaults,
// renderQueue and hasProperty test shader_.
std::shared_ptr<Shader> shaderOrFallback(std::string_view name) {
  auto s = Shader::find(name);
  if (!s) s = Shader::find("Diffuse");
  return s;
}
}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) { addDefaults(); }

Material::Material(std::string_view shaderName) : Material(shaderOrFallback(shaderName)) {}

// Property values are copied, but the shader and textures are shared pointers, so both materials
// refer to the same objects.
Material::Material(const Material& other)
    : name(other.name), shader_(other.shader_), queue_(other.queue_), props_(other.props_) {}

void Material::addDefaults() {
  if (!shader_) return;
  props_.reserve(props_.size() + shader_->properties().size());
  for (auto& sp : shader_->properties()) {
    // An entry with this id stays as it is, even if the new shader declares another kind. Entries
    // the new shader lacks are not removed either.
    if (find(sp.id)) continue;
    Property p{sp.id, sp.kind, sp.value, nullptr, {1, 1, 0, 0}};
    props_.push_back(std::move(p));
  }
}

void Material::setShader(std::shared_ptr<Shader> shader) {
  // Null is ignored, so a material cannot lose its shader this way.
  if (!shader) return;
  shader_ = std::move(shader);
  addDefaults();
}

int Material::renderQueue() const {
  // Any negative value counts as unset, while 0 is a real queue.
  if (queue_ >= 0) return queue_;
  return shader_ ? shader_->renderQueue() : kGeometryQueue;
}

// A linear scan by id. The pointer leads into props_, so adding a property can leave it dangling;
// don't keep it across setters.
const Material::Property* Material::find(int id) const {
  for (auto& p : props_)
    if (p.id == id) return &p;
  return nullptr;
}

// kind matters only when the entry is new; an existing one keeps its own. The reference holds
// until the next property is added.
Material::Property& Material::slot(int id, PropertyKind kind) {
  for (auto& p : props_)
    if (p.id == id) return p;
  props_.push_back(Property{id, kind, {0, 0, 0, 0}, nullptr, {1, 1, 0, 0}});
  return props_.back();
}

void Material::setColor(std::string_view property, const Color& c) { setColor(Shader::propertyToID(property), c); }
void Material::setColor(int id, const Color& c) { slot(id, PropertyKind::Color).value = c.vec(); }

Color Material::getColor(std::string_view property) const {
  const Property* p = find(Shader::propertyToID(property));
  // A missing colour reads as transparent black, not white.
  if (!p) return {0, 0, 0, 0};
  return {p->value.x, p->value.y, p->value.z, p->value.w};
}

void Material::setFloat(std::string_view property, float v) { setFloat(Shader::propertyToID(property), v); }
void Material::setFloat(int id, float v) {
  Property& p = slot(id, PropertyKind::Float);
  // On a colour or vector entry only x changes: 0.5 set on (0.2, 0.4, 0.6, 1) gives (0.5, 0.4,
  // 0.6, 1).
  if (p.kind == PropertyKind::Float) p.value = {v, 0, 0, 0};
  else p.value.x = v;
}

float Material::getFloat(std::string_view property) const {
  const Property* p = find(Shader::propertyToID(property));
  return p ? p->value.x : 0.0f;
}

void Material::setVector(std::string_view property, const Vector4& v) {
  slot(Shader::propertyToID(property), PropertyKind::Vector).value = v;
}

Vector4 Material::getVector(std::string_view property) const {
  const Property* p = find(Shader::propertyToID(property));
  return p ? p->value : Vector4(0);
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  setTexture(Shader::propertyToID(property), std::move(texture));
}
void Material::setTexture(int id, std::shared_ptr<Texture> texture) {
  slot(id, PropertyKind::Texture).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
  const Property* p = find(Shader::propertyToID(property));
  return p ? p->texture : nullptr;
}

void Material::setTextureScale(std::string_view property, const Vector2& scale) {
  // Setting a scale before any texture adds an entry with a null texture and zero offset; a later
  // setTexture keeps the scale.
  Property& p = slot(Shader::propertyToID(property), PropertyKind::Texture);
  p.st.x = scale.x;
  p.st.y = scale.y;
}

Vector2 Material::getTextureScale(std::string_view property) const {
  const Property* p = find(Shader::propertyToID(property));
  return p ? Vector2(p->st.x, p->st.y) : Vector2(1, 1);
}

void Material::setTextureOffset(std::string_view property, const Vector2& offset) {
  Property& p = slot(Shader::propertyToID(property), PropertyKind::Texture);
  p.st.z = offset.x;
  p.st.w = offset.y;
}

Vector2 Material::getTextureOffset(std::string_view property) const {
  const Property* p = find(Shader::propertyToID(property));
  return p ? Vector2(p->st.z, p->st.w) : Vector2(0, 0);
}

bool Material::hasProperty(std::string_view property) const {
  int id = Shader::propertyToID(property);
  // Also true for properties set on the material that its shader does not declare.
  return find(id) != nullptr || (shader_ && shader_->findProperty(id));
}

// ------------------------------------------------------------------- files

namespace {

// Needs exactly n numbers. A failure part way leaves the earlier ones written to out, so callers
// must not use it then.
bool readNumbers(const nlohmann::json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& j, const std::string& where,
                                             std::string* errorOut) {
  // With errorOut the caller does the reporting and nothing is logged here, so an error is not
  // reported twice.
  auto fail = [&](const std::string& why) -> std::shared_ptr<Material> {
    if (errorOut) *errorOut = why;
    else Log::error(where + ": " + why);
    return nullptr;
  };
  if (!j.is_object()) return fail("a material is a JSON object");
  static const char* known[] = {"shader", "queue", "colors", "floats", "vectors", "textures", "name", "comment"};
  // Unknown keys are errors, so a slip such as "color" for "colors" is not silently ignored.
  // "comment" is accepted but its value goes unread.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* k : known) ok |= it.key() == k;
    if (!ok) return fail("unknown material key \"" + it.key() + "\"");
  }
  std::string shaderName = j.value("shader", std::string("Diffuse"));
  auto shader = Shader::find(shaderName);
  if (!shader) return fail("unknown shader \"" + shaderName + "\"");
  // Starts with the shader's defaults, so the sections below need to name only what differs.
  auto m = std::make_shared<Material>(shader);
  m->name = j.value("name", std::string());
  if (j.contains("queue")) {
    if (!j["queue"].is_number_integer()) return fail("\"queue\" must be a whole number");
    // -1 in the file leaves the shader's queue in force.
    m->setRenderQueue(j["queue"].get<int>());
  }
  if (j.contains("colors")) {
    if (!j["colors"].is_object()) return fail("\"colors\" must map names to colours");
    for (auto it = j["colors"].begin(); it != j["colors"].end(); ++it) {
      // The colour loader reports bad input by throwing SceneError; it is caught below and turned
      // into a plain failure, with the context naming the source and key.
      LoadContext ctx;
      ctx.file = where;
      ctx.field = it.key();
      Color c;
      try {
        FieldTraits<Color>::load(c, it.value(), ctx);
      } catch (const SceneError& e) {
        return fail(e.what());
      }
      m->setColor(it.key(), c);
    }
  }
  if (j.contains("floats")) {
    if (!j["floats"].is_object()) return fail("\"floats\" must map names to numbers");
    for (auto it = j["floats"].begin(); it != j["floats"].end(); ++it) {
      if (!it.value().is_number()) return fail("float " + it.key() + " must be a number");
      m->setFloat(it.key(), it.value().get<float>());
    }
  }
  if (j.contains("vectors")) {
    if (!j["vectors"].is_object()) return fail("\"vectors\" must map names to [x, y, z, w]");
    for (auto it = j["vectors"].begin(); it != j["vectors"].end(); ++it) {
      float v[4];
      if (!readNumbers(it.value(), v, 4)) return fail("vector " + it.key() + " must be [x, y, z, w]");
      m->setVector(it.key(), {v[0], v[1], v[2], v[3]});
    }
  }
  if (j.contains("textures")) {
    if (!j["textures"].is_object()) return fail("\"textures\" must map names to pictures");
    for (auto it = j["textures"].begin(); it != j["textures"].end(); ++it) {
      const auto& t = it.value();
      std::string path;
      // These stay in force for a bare path, for null, and for an object that leaves them out.
      float scale[2] = {1, 1}, offset[2] = {0, 0};
      if (t.is_string()) {
        path = t.get<std::string>();
      } else if (t.is_object()) {
        path = t.value("path", std::string());
        if (t.contains("scale") && !readNumbers(t["scale"], scale, 2)) return fail(it.key() + ": scale is [x, y]");
        if (t.contains("offset") && !readNumbers(t["offset"], offset, 2))
          return fail(it.key() + ": offset is [x, y]");
      } else if (!t.is_null()) {
        return fail("texture " + it.key() + " must be a path or {\"path\", \"scale\", \"offset\"}");
      }
      std::shared_ptr<Texture> tex;
      // Null or an empty path stores a null texture without an error; only a named picture that
      // fails to load rejects the material.
      if (!path.empty()) {
        tex = loadTextureAsset(path);
        if (!tex) return fail("texture not found: " + path);
      }
      m->setTexture(it.key(), tex);
      m->setTextureScale(it.key(), {scale[0], scale[1]});
      m->setTextureOffset(it.key(), {offset[0], offset[1]});
    }
  }
  return m;
}

namespace {

std::shared_ptr<Material> loadMaterialFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  // Exceptions are off, so bad JSON comes back as a discarded value. A file that cannot be opened
  // reads as empty and ends the same way.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    Log::error("Material file is not valid JSON: " + p.string());
    return nullptr;
  }
  auto m = Material::fromJson(j, p.string());
  // stem removes only the last extension: clay.mat gives "clay", but clay.mat.json gives
  // "clay.mat".
  if (m && m->name.empty()) m->name = p.stem().string();
  return m;
}

// The lambda runs during static initialisation, which registers the loader without an explicit
// call; the bool exists only to trigger it.
[[maybe_unused]] const bool gLoader = [] {
  Resources::registerLoader<Material>({".mat", ".mat.json"}, loadMaterialFile);
  return true;
}();

}  // namespace

void FieldTraits<std::shared_ptr<Material>>::load(std::shared_ptr<Material>& v, const nlohmann::json& j,
                                                   LoadContext& ctx) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (j.is_string()) {
    // A path goes through Resources, whereas an inline object below builds a new material for this
    // field alone.
    v = Resources::load<Material>(j.get<std::string>());
    if (!v) ctx.fail("material not found: " + j.get<std::string>());
    return;
  }
  std::string error;
  v = Material::fromJson(j, ctx.file, &error);
  if (!v) ctx.fail(error);
}

}  // namespace glz
