#pragma once
// A material: a shader by name plus named properties — colours ("_Color",
// "_TintColor", "_SpecColor", "_Blend"), floats ("_Shininess"), textures
// ("_MainTex", "_BumpMap", "_AlphaTex") each with its own scale and offset —
// and a render queue (the shader's unless set).
//
// Files: assets/**/<name>.mat (JSON), or inline in a scene field:
//   {"shader": "Diffuse", "queue": 2000,
//    "colors": {"_Color": [1, 0.8, 0.6, 1]}, "floats": {"_Shininess": 0.2},
//    "textures": {"_MainTex": "textures/clay"} or
//                {"_MainTex": {"path": "textures/clay", "scale": [2, 1], "offset": [0, 0]}}}
// Renderers share materials loaded by path; Renderer::material() makes the
// renderer its own copy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace glz {

class Material {
public:
  explicit Material(std::shared_ptr<Shader> shader);
  // The shader of that name, or "Diffuse" (with a log line) when there is none.
  explicit Material(std::string_view shaderName);
  // A copy with its own properties (what Renderer::material() hands out).
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // Keeps the values already set; adds the new shader's missing defaults.
  void setShader(std::shared_ptr<Shader> shader);

  // The shader's queue unless set; -1 puts it back to the shader's.
  int renderQueue() const;
  void setRenderQueue(int queue) { queue_ = queue; }

  void setColor(std::string_view property, const Color& c);
  void setColor(int id, const Color& c);
  Color getColor(std::string_view property) const;
  void setFloat(std::string_view property, float v);
  void setFloat(int id, float v);
  float getFloat(std::string_view property) const;
  void setVector(std::string_view property, const Vector4& v);
  Vector4 getVector(std::string_view property) const;
  void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
  void setTexture(int id, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> getTexture(std::string_view property) const;
  void setTextureScale(std::string_view property, const Vector2& scale);
  Vector2 getTextureScale(std::string_view property) const;
  void setTextureOffset(std::string_view property, const Vector2& offset);
  Vector2 getTextureOffset(std::string_view property) const;
  bool hasProperty(std::string_view property) const;

  // "_Color" and "_MainTex" shortcuts.
  Color color() const { return getColor("_Color"); }
  void setColor(const Color& c) { setColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }
  Vector2 mainTextureScale() const { return getTextureScale("_MainTex"); }
  void setMainTextureScale(const Vector2& s) { setTextureScale("_MainTex", s); }
  Vector2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
  void setMainTextureOffset(const Vector2& o) { setTextureOffset("_MainTex", o); }

  // Renderer side.
  struct Property {
    int id;
    PropertyKind kind;
    Vector4 value;                     // colours, vectors; floats in x
    std::shared_ptr<Texture> texture;  // null: the shader's default picture
    Vector4 st{1, 1, 0, 0};            // texture scale (xy) and offset (zw)
  };
  const Property* find(int id) const;
  const std::vector<Property>& properties() const { return props_; }

  // Parses the JSON form above; throws nothing, logs and returns null on errors
  // (errorOut receives the reason when given).
  static std::shared_ptr<Material> fromJson(const nlohmann::json& j, const std::string& where,
                                            std::string* errorOut = nullptr);

private:
  Property& slot(int id, PropertyKind kind);
  void addDefaults();

  std::shared_ptr<Shader> shader_;
  int queue_ = -1;
  std::vector<Property> props_;
};

// Scene fields: a material file path or an inline material object.
template <>
struct FieldTraits<std::shared_ptr<Material>> {
  static void load(std::shared_ptr<Material>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glz
