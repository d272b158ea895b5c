#pragma once
// Shaders by name. assets/shaders/shaders.json lists each shader: its GLSL
// file (one file, VERTEX and FRAGMENT sections), default render queue,
// blending, depth and culling state, and the material properties it reads
// with their defaults. The GLSL is written for GL 3.3 core and GLES 3.00
// alike; only the injected "#version" line differs.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace glz {

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Back, Front };

// Render queues: opaque geometry below kTransparentQueue, blended geometry at
// or above it (drawn back to front).
inline constexpr int kGeometryQueue = 2000;
inline constexpr int kTransparentQueue = 3000;

enum class PropertyKind { Float, Color, Vector, Texture };

struct ShaderProperty {
  int id = -1;
  std::string name;
  PropertyKind kind = PropertyKind::Color;
  Vector4 value{0, 0, 0, 0};  // floats in x
  std::string defaultTexture; // "white", "black", "grey", "bump", "particle"
};

class Shader {
public:
  // The shader of that name; null (with one log line per name) when unknown.
  static std::shared_ptr<Shader> find(std::string_view name);
  // Names map to small integers once; materials and shaders compare those.
  static int propertyToID(std::string_view name);
  static const std::string& propertyName(int id);
  // Every shader name in shaders.json.
  static std::vector<std::string> names();
  // Drops compiled programs (the context went away); shaders recompile on use.
  static void releaseAll();

  const std::string& name() const { return name_; }
  int renderQueue() const { return queue_; }
  BlendMode blend() const { return blend_; }
  bool zWrite() const { return zWrite_; }
  bool zTest() const { return zTest_; }
  CullMode cull() const { return cull_; }
  const std::vector<ShaderProperty>& properties() const { return properties_; }
  const ShaderProperty* findProperty(int id) const;

  // Renderer side.
  struct Uniform;
  struct Program;
  Program* program();  // compiled on first use; null when it does not compile
  bool isSupported();

  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

private:
  friend struct ShaderLibrary;
  std::string name_, file_;
  std::vector<std::string> defines_;
  int queue_ = kGeometryQueue;
  BlendMode blend_ = BlendMode::Opaque;
  bool zWrite_ = true, zTest_ = true;
  CullMode cull_ = CullMode::Back;
  std::vector<ShaderProperty> properties_;
  std::unique_ptr<Program> program_;
  bool failed_ = false;
};

// What the renderer knows about one active uniform of a program.
struct Shader::Uniform {
  enum Kind {
    ObjectToWorld, NormalMatrix, MatrixVP, CameraPos, LightPos, LightColor, Ambient, Time,
    Float, Vector, Texture, TextureST
  };
  Kind kind;
  int location;
  int property;  // material property id for Float/Vector/Texture/TextureST
  int unit;      // texture unit
};

struct Shader::Program {
  unsigned id = 0;
  uint32_t generation = 0;
  std::vector<Uniform> engine;    // set per draw or per camera
  std::vector<Uniform> material;  // from the material's properties
  uint64_t cameraStamp = 0;       // camera uniforms last set for this pass
  bool standIn = false;           // drawn by the stand-in context (compile_ahead.h)
  int locObjectToWorld = -1, locNormalMatrix = -1, locMatrixVP = -1, locCameraPos = -1;
  int locLightPos = -1, locLightColor = -1, locAmbient = -1, locTime = -1;
};

}  // namespace glz
