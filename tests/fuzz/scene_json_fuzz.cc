// Any bytes as a scene file: the reader either builds the objects or refuses
// with a SceneError, leaves nothing of a refused load behind, and a built
// scene wakes, runs a frame and is torn down without a fault. A probe
// component carries a field of every kind the scene format knows; "prefab"
// entries find the small prefabs of the seed folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz {

enum class ProbeKind { Zero, One, Two };

class FuzzProbe : public Component {
  GLZ_COMPONENT(FuzzProbe)
public:
  int Whole = 0;
  float Number = 0;
  bool Flag = false;
  std::string Text;
  ProbeKind Kind = ProbeKind::Zero;
  Vector2 Flat{0, 0};
  Vector3 Place{0, 0, 0};
  Vector4 Four{0, 0, 0, 0};
  Color Tint{1, 1, 1, 1};
  Quaternion Turn{};
  std::vector<int> Numbers;
  std::vector<std::string> Texts;
  std::vector<GameObject*> Objects;
  GameObject* Object = nullptr;
  Transform* Where = nullptr;
  FuzzProbe* Other = nullptr;
  void Poke(int v) { Whole += v; }
};

GLZ_REGISTER(FuzzProbe, Component) {
  t.field("Whole", &FuzzProbe::Whole);
  t.field("Number", &FuzzProbe::Number);
  t.field("Flag", &FuzzProbe::Flag);
  t.field("Text", &FuzzProbe::Text);
  t.field("Kind", &FuzzProbe::Kind);
  t.field("Flat", &FuzzProbe::Flat);
  t.field("Place", &FuzzProbe::Place);
  t.field("Four", &FuzzProbe::Four);
  t.field("Tint", &FuzzProbe::Tint);
  t.field("Turn", &FuzzProbe::Turn);
  t.field("Numbers", &FuzzProbe::Numbers);
  t.field("Texts", &FuzzProbe::Texts);
  t.field("Objects", &FuzzProbe::Objects);
  t.field("Object", &FuzzProbe::Object);
  t.field("Where", &FuzzProbe::Where);
  t.field("Other", &FuzzProbe::Other);
  t.method("Poke", &FuzzProbe::Poke);
}

}  // namespace glz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  glz::Log::setConsole(false);
  // Prefabs named by the seeds live beside them (prefabs/<name>.json).
  if (const char* root = std::getenv("GLZ_FUZZ_SCENE_ROOT")) glz::Resources::addRoot(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  glz::World world;
  std::vector<glz::GameObject*> roots;
  try {
    roots = glz::buildObjectsFromJson(text, "scenes/Fuzz.json");
  } catch (const glz::SceneError&) {
    // A refused load leaves no object behind.
    world.step(0.02f);
    if (world.objectCount() != 0) std::abort();
    return 0;
  }
  for (glz::GameObject* r : roots) r->broadcastMessage("Poke", glz::MessageArg(1));
  world.step(0.02f);
  return 0;
}
