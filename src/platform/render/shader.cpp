/*
 * Reads the table of shaders from JSON on first use and turns a shader's GLSL text into a linked
 * GL program when one is first asked for. A name leads through the shared library to a Shader
 * holding render state and declared properties; its program is then built from the common text and
 * its own file, and the active uniforms are sorted into engine values and material properties.
 * Property names become integer ids shared by all shaders. Each program remembers the graphics
 * generation it was built in and is rebuilt when that changes.
 */
#include "platform/render/shader.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/content_failure.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/resources.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"

namespace glz {

struct ShaderLibrary {
  bool loaded = false;
  // The transparent comparison lets a string_view be looked up without building a string.
  std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  std::vector<std::string> missingLogged;
  std::string common;

  // Together with names this is a two-way table: ids[n] == i exactly when names[i] == n. Entries
  // are only appended, so an id stays good for the life of the process.
  std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
  std::vector<std::string> names;

  static ShaderLibrary& get() {
    static ShaderLibrary lib;
    return lib;
  }

  // Only a file that is not found gives nullopt; an empty one gives an empty string, which callers
  // take as content.
  static std::optional<std::string> readAsset(const std::string& rel) {
    auto file = Resources::findFile(rel);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  void load() {
    if (loaded) return;
    auto text = readAsset("shaders/shaders.json");
    if (!text) return;  // no asset roots yet: try again on the next find()
    // Set before parsing, so that a malformed table is reported once instead of at every find().
    loaded = true;
    // The last argument turns exceptions off: bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      Log::error("shaders/shaders.json is not a JSON object");
      ContentFailure::report("shaders/shaders.json is not a JSON object");
      return;
    }
    common = readAsset("shaders/common.glsl").value_or("");
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!it.value().is_object()) continue;
      const auto& d = it.value();
      auto s = std::make_shared<Shader>();
      s->name_ = it.key();
      s->file_ = d.value("file", std::string());
      s->queue_ = d.value("queue", kGeometryQueue);
      if (d.contains("defines") && d["defines"].is_array())
        for (auto& x : d["defines"])
          if (x.is_string()) s->defines_.push_back(x.get<std::string>());
      std::string blend = d.value("blend", std::string("opaque"));
      // An unknown word falls through to opaque.
      s->blend_ = blend == "alpha"           ? BlendMode::Alpha
                  : blend == "additive"      ? BlendMode::Additive
                  : blend == "premultiplied" ? BlendMode::Premultiplied
                                             : BlendMode::Opaque;
      // Needs blend_ to be settled first, since the default depends on it: "alpha" with no
      // "zwrite" entry does not write depth, "opaque" does.
      s->zWrite_ = d.value("zwrite", s->blend_ == BlendMode::Opaque);
      s->zTest_ = d.value("ztest", true);
      std::string cull = d.value("cull", std::string("back"));
      s->cull_ = cull == "off" ? CullMode::Off : cull == "front" ? CullMode::Front : CullMode::Back;
      if (d.contains("properties") && d["properties"].is_object()) {
        for (auto p = d["properties"].begin(); p != d["properties"].end(); ++p) {
          ShaderProperty prop;
          prop.name = p.key();
          // propertyToID() does not call load(), so using it from here cannot recurse.
          prop.id = Shader::propertyToID(prop.name);
          const auto& v = p.value();
          // The JSON type picks the kind: "white" is a texture, 0.5 a float kept in the first
          // component, [1, 0, 0, 1] a color. Anything else, such as an array of three, is logged
          // and skipped while the shader itself stays.
          if (v.is_string()) {
            prop.kind = PropertyKind::Texture;
            prop.defaultTexture = v.get<std::string>();
          } else if (v.is_number()) {
            prop.kind = PropertyKind::Float;
            prop.value = {v.get<float>(), 0, 0, 0};
          } else if (v.is_array() && v.size() == 4) {
            prop.kind = PropertyKind::Color;
            prop.value = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
          } else {
            Log::error("shaders.json: property " + prop.name + " of " + s->name_ + " is not understood");
            continue;
          }
          s->properties_.push_back(std::move(prop));
        }
      }
      shaders[s->name_] = s;
    }
  }
};

// Null for an unknown name, logged once per name. A name asked for before the table could be read
// is logged too, yet a later call can still find it.
std::shared_ptr<Shader> Shader::find(std::string_view name) {
  auto& lib = ShaderLibrary::get();
  lib.load();
  if (auto it = lib.shaders.find(name); it != lib.shaders.end()) return it->second;
  std::string n(name);
  bool logged = false;
  for (auto& m : lib.missingLogged) logged |= m == n;
  if (!logged) {
    lib.missingLogged.push_back(n);
    Log::error("Shader not found: " + n);
  }
  return nullptr;
}

// Ids are dense and start at 0: with five names known, a new one gets 5 and lands in names[5].
int Shader::propertyToID(std::string_view name) {
  auto& lib = ShaderLibrary::get();
  if (auto it = lib.ids.find(name); it != lib.ids.end()) return it->second;
  int id = int(lib.names.size());
  lib.names.emplace_back(name);
  lib.ids.emplace(std::string(name), id);
  return id;
}

// The reference points into a growing vector, so it must not be held across a propertyToID() call
// that may add a name. Ids out of range give an empty string.
const std::string& Shader::propertyName(int id) {
  static const std::string none;
  auto& lib = ShaderLibrary::get();
  return id >= 0 && size_t(id) < lib.names.size() ? lib.names[size_t(id)] : none;
}

std::vector<std::string> Shader::names() {
  auto& lib = ShaderLibrary::get();
  lib.load();
  std::vector<std::string> out;
  for (auto& [name, s] : lib.shaders) out.push_back(name);
  return out;
}

// Shader objects and property ids survive; only the programs go. Clearing failed_ is what gives a
// shader that did not build another try.
void Shader::releaseAll() {
  for (auto& [name, s] : ShaderLibrary::get().shaders) {
    // An id from another generation is dropped without a GL call, as the same number may now name
    // a different program.
    if (s->program_ && Graphics::available() && s->program_->generation == Graphics::generation())
      glDeleteProgram(s->program_->id);
    s->program_.reset();
    s->failed_ = false;
  }
}

Shader::~Shader() = default;

const ShaderProperty* Shader::findProperty(int id) const {
  for (auto& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

namespace {

// Returns 0 after reporting the failure; otherwise the caller owns the shader object and must
// delete it.
unsigned compileStage(GLenum stage, const std::string& source, const std::string& shaderName) {
  unsigned sh = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(sh, 1, &src, nullptr);
  glCompileShader(sh);
  GLint ok = 0;
  glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char logText[4096];
    GLsizei n = 0;
    glGetShaderInfoLog(sh, sizeof logText, &n, logText);
    const std::string why = "Shader '" + shaderName + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                            ") does not compile: " + std::string(logText, size_t(n));
    Log::error(why);
    ContentFailure::report(why);
    glDeleteShader(sh);
    return 0;
  }
  return sh;
}

}  // namespace

bool Shader::isSupported() { return program() != nullptr; }

// Null without a context or after a failed build. A failure is remembered even across generations,
// until releaseAll(), so a broken shader is not recompiled at every draw. The pointer belongs to
// the shader and dies with the next rebuild or release.
Shader::Program* Shader::program() {
  if (!Graphics::available()) return nullptr;
  if (program_ && program_->generation == Graphics::generation()) return program_.get();
  program_.reset();
  if (failed_) return nullptr;
  auto& lib = ShaderLibrary::get();
  auto body = ShaderLibrary::readAsset("shaders/" + file_);
  if (!body) {
    Log::error("Shader '" + name_ + "': no file shaders/" + file_);
    ContentFailure::report("Shader '" + name_ + "': no file shaders/" + file_);
    failed_ = true;
    return nullptr;
  }
  std::string defines;
  for (auto& d : defines_) defines += "#define " + d + " 1\n";
  std::string head = Graphics::shaderPrefix() + defines;
  // One file holds both stages, told apart by VERTEX and FRAGMENT. The #line directive restarts
  // the count as source string 1, so compiler messages refer to the shader's own file and not to
  // the joined text.
  std::string vs = head + "#define VERTEX 1\n" + lib.common + "\n#line 1 1\n" + *body;
  std::string fs = head + "#define FRAGMENT 1\n" + lib.common + "\n#line 1 1\n" + *body;
  unsigned v = compileStage(GL_VERTEX_SHADER, vs, name_);
  // Skipped when the vertex stage failed, so an error in shared text is reported once.
  unsigned f = v ? compileStage(GL_FRAGMENT_SHADER, fs, name_) : 0;
  if (!v || !f) {
    if (v) glDeleteShader(v);
    failed_ = true;
    return nullptr;
  }
  unsigned prog = glCreateProgram();
  glAttachShader(prog, v);
  glAttachShader(prog, f);
  // Attribute locations take effect only at link time, so these calls must come before
  // glLinkProgram.
  glBindAttribLocation(prog, 0, "glz_Position");
  glBindAttribLocation(prog, 1, "glz_Normal");
  glBindAttribLocation(prog, 2, "glz_TexCoord");
  glBindAttribLocation(prog, 3, "glz_Color");
  glLinkProgram(prog);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char logText[4096];
    GLsizei n = 0;
    glGetProgramInfoLog(prog, sizeof logText, &n, logText);
    Log::error("Shader '" + name_ + "' does not link: " + std::string(logText, size_t(n)));
    ContentFailure::report("Shader '" + name_ + "' does not link: " + std::string(logText, size_t(n)));
    glDeleteProgram(prog);
    failed_ = true;
    return nullptr;
  }

  auto p = std::make_unique<Program>();
  p->id = prog;
  p->generation = Graphics::generation();
  // glUniform1i below writes to the current program, so it has to be bound during the loop.
  glUseProgram(prog);
  GLint count = 0;
  glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char nameBuf[256];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(prog, GLuint(i), sizeof nameBuf, &len, &size, &type, nameBuf);
    std::string uname(nameBuf, size_t(len));
    // Arrays are listed with an index: "glz_LightPos[0]" becomes "glz_LightPos".
    if (auto b = uname.find('['); b != std::string::npos) uname.resize(b);
    int loc = glGetUniformLocation(prog, uname.c_str());
    if (loc < 0) continue;
    // The prefix is reserved for engine values. An unrecognized name with it is ignored and never
    // becomes a material property.
    if (uname.rfind("glz_", 0) == 0) {
      if (uname == "glz_ObjectToWorld") p->locObjectToWorld = loc;
      else if (uname == "glz_NormalMatrix") p->locNormalMatrix = loc;
      else if (uname == "glz_MatrixVP") p->locMatrixVP = loc;
      else if (uname == "glz_CameraPos") p->locCameraPos = loc;
      else if (uname == "glz_LightPos") p->locLightPos = loc;
      else if (uname == "glz_LightColor") p->locLightColor = loc;
      else if (uname == "glz_Ambient") p->locAmbient = loc;
      else if (uname == "glz_Time") p->locTime = loc;
      continue;
    }
    Uniform u{};
    u.location = loc;
    if (type == GL_SAMPLER_2D) {
      u.kind = Uniform::Texture;
      u.property = propertyToID(uname);
      // Samplers get units 0, 1, 2 in the order GL lists them. The unit is stored in the program,
      // so it needs setting only once per build.
      u.unit = unit++;
      glUniform1i(loc, u.unit);
    } else if (uname.size() > 3 && uname.compare(uname.size() - 3, 3, "_ST") == 0 && type == GL_FLOAT_VEC4) {
      u.kind = Uniform::TextureST;
      // Filed under the texture's own id: "_MainTex_ST" takes the id of "_MainTex".
      u.property = propertyToID(uname.substr(0, uname.size() - 3));
    } else if (type == GL_FLOAT) {
      u.kind = Uniform::Float;
      u.property = propertyToID(uname);
    } else if (type == GL_FLOAT_VEC4) {
      u.kind = Uniform::Vector;
      u.property = propertyToID(uname);
    } else {
      // Other types, such as vec2 or matrices, get no entry in the material list.
      continue;
    }
    p->material.push_back(u);
  }
  // No program is left bound, so a caller must bind the returned one before setting uniforms or
  // drawing.
  glUseProgram(0);
  program_ = std::move(p);
  return program_.get();
}

}  // namespace glz
