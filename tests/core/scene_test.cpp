/*
 * Builds scenes and prefabs from JSON and checks the resulting objects, the error texts and the
 * replacement of one scene by another. Inline JSON goes through build(), while scenes and prefabs
 * loaded by name come from files written into a temporary directory that serves as the only
 * resource root. The Probe journal shows when objects wake in relation to loading. The last test
 * needs no files and checks transform arithmetic in a world of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "probes.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace glz::test {
namespace {

class Scenes : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Probe::journal().clear();
    // Roots are global, so earlier ones are dropped; a lookup can then find only what the test
    // itself writes.
    Resources::clearRoots();
    Resources::addRoot(dir.path());
    // An ofstream does not create directories, so these must exist before write() is called.
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs/ui");
  }
  void TearDown() override {
    // The root is removed here, while the directory still exists: dir is a member and is destroyed
    // only after TearDown.
    Resources::clearRoots();
    WorldTest::TearDown();
  }
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }

  TempDir dir;
};

TEST_F(Scenes, ObjectsComponentsFieldsAndReferencesComeFromData) {
  // The wheel refers to the pot, which comes later in the list, so references can be resolved only
  // once all objects exist. "pot/Rim" is an id followed by a child's name, and an object may also
  // refer to itself.
  auto roots = build(R"({"objects": [
    {"id": "wheel", "name": "Wheel", "position": [1, 2, 3], "layer": 8,
     "components": [{"type": "Probe", "Label": "w", "Count": 3, "Speed": 1.5,
                     "Offset": [0, 1, 0], "Tint": "#FF000080",
                     "Target": {"ref": "pot"}, "Buddy": {"ref": "pot"},
                     "Points": [{"ref": "pot/Rim"}, {"ref": "wheel"}]}]},
    {"id": "pot", "name": "Pot", "active": true,
     "components": [{"type": "Probe", "Label": "p"}],
     "children": [{"name": "Rim", "rotation": [0, 90, 0]}]}
  ]})");
  ASSERT_EQ(roots.size(), 2u);
  auto* w = roots[0]->getComponent<Probe>();
  auto* p = roots[1]->getComponent<Probe>();
  EXPECT_EQ(w->Count, 3);
  EXPECT_FLOAT_EQ(w->Speed, 1.5f);
  EXPECT_EQ(w->Offset, Vector3(0, 1, 0));
  // The last two hex digits are alpha: 0x80 is 128, which gives 128 / 255, about 0.502.
  EXPECT_NEAR(w->Tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(w->Target, roots[1]);
  // The same reference gives the object for a GameObject field and that object's Probe for a Probe
  // field.
  EXPECT_EQ(w->Buddy, p);
  ASSERT_EQ(w->Points.size(), 2u);
  EXPECT_EQ(w->Points[0]->gameObject().name(), "Rim");
  EXPECT_EQ(roots[0]->layer(), 8);
  EXPECT_EQ(roots[0]->transform().position(), Vector3(1, 2, 3));
  // Every object exists, with its fields set, before anything wakes.
  EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"w.awake", "w.onEnable", "p.awake", "p.onEnable"}));
}

TEST_F(Scenes, MalformedFilesNameFileObjectAndField) {
  struct Case {
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "Pot", "components": [{"type": "Probe", "Count": "three"}]}]})",
       "inline.json: object 'Pot': field 'Count': expected a number"},
      {R"({"objects": [{"name": "Pot", "components": [{"type": "Probe", "Cuont": 1}]}]})",
       "inline.json: object 'Pot': field 'Cuont': unknown field of Probe"},
      {R"({"objects": [{"name": "Pot", "components": [{"type": "Nope"}]}]})",
       "inline.json: object 'Pot': unknown component type \"Nope\""},
      {R"({"objects": [{"name": "Pot", "components": [{"type": "Probe", "Target": {"ref": "ghost"}}]}]})",
       "inline.json: object 'Pot': field 'Target': no object with id 'ghost'"},
      {R"({"objects": [{"name": "Pot", "components": [{"type": "Probe", "Buddy": {"ref": "x"}}]},
                        {"id": "x", "name": "Bare"}]})",
       "inline.json: object 'Pot': field 'Buddy': the referenced object 'Bare' has no Probe"},
      {R"({"objects": [{"name": "Pot", "positon": [0, 0, 0]}]})", "inline.json: object 'Pot': unknown key \"positon\""},
      {R"({"objects": [ {"name": )", "inline.json: not valid JSON"},
      // A number JSON cannot hold is a damaged file, not a crash.
      {R"({"objects": [{"name": "Pot", "position": [4444404444e44444, 0, 0]}]})", "inline.json: not valid JSON"},
      {R"({"objects": [{"name": [0, 1]}]})", "inline.json: object '': [json.exception.type_error.302]"},
      // Objects with children made before the failure all go (each once).
      {R"({"objects": [{"name": "Shelf", "children": [{"name": "Pot", "children": [{"name": "Lid"}]}]},
                        {"name": "Wheel", "children": [{"name": "Head"}]},
                        {"name": "Late", "components": [{"type": "Nope"}]}]})",
       "inline.json: object 'Late': unknown component type \"Nope\""},
  };
  // The cases share one world, so an object left behind by one would spoil the count for those
  // after it.
  for (const Case& c : cases) {
    try {
      build(c.json);
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const SceneError& e) {
      // The expected text may be just a part of the message, which leaves room for the details the
      // JSON library adds after its error code.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // Counted without running a frame, so a failed load has to remove its objects at once and not
    // at the end of the frame, unlike GameObject::destroy.
    EXPECT_EQ(world->objectCount(), 0u) << "a failed load leaves nothing behind: " << c.json;
  }
  EXPECT_TRUE(Probe::journal().empty()) << "nothing of a failed load wakes";
}

TEST_F(Scenes, LoadingByNameReplacesTheSceneButKeepsSurvivors) {
  write("prefabs/ui/button.json", R"({"object": {"name": "Button",
      "components": [{"type": "Probe", "Label": "button", "Count": 1}],
      "children": [{"name": "Caption"}]}})");
  // The prefab instance gets its own name and id, and "fields" is keyed by component type, so only
  // Count of its Probe changes.
  write("scenes/First.json", R"({"objects": [
      {"name": "Keeper", "survive": true, "components": [{"type": "Probe", "Label": "keeper"}]},
      {"name": "Menu", "children": [{"prefab": "ui/button", "id": "ok", "name": "OK",
                                     "fields": {"Probe": {"Count": 5}}}]}]})");
  write("scenes/Second.json", R"({"objects": [{"name": "Gallery"}]})");

  ASSERT_TRUE(SceneManager::loadSceneNow("First"));
  GameObject* ok = GameObject::find("OK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->getComponent<Probe>()->Count, 5) << "instance fields override the prefab's";
  EXPECT_NE(ok->transform().find("Caption"), nullptr);

  SceneManager::loadScene("Second");
  // loadScene only records the request, so the old scene can still be used until the frame ends;
  // loadSceneNow above acts before it returns.
  EXPECT_NE(GameObject::find("Menu"), nullptr) << "loads wait for the end of the frame";
  frames(1);
  EXPECT_EQ(SceneManager::activeSceneName(), "Second");
  EXPECT_EQ(GameObject::find("Menu"), nullptr);
  // Keeper is not in Second.json; it is still there because First marked it "survive".
  EXPECT_NE(GameObject::find("Keeper"), nullptr);
  EXPECT_NE(GameObject::find("Gallery"), nullptr);

  EXPECT_FALSE(SceneManager::loadSceneNow("Missing"));
  EXPECT_TRUE(log->contains("Scene 'Missing' couldn't be loaded"));
  EXPECT_NE(GameObject::find("Gallery"), nullptr) << "a missing scene leaves the current one";

  GameObject* b = Prefabs::instantiate("ui/button");
  ASSERT_NE(b, nullptr);
  // Count is 1 again: the 5 given in the First scene belonged to that instance and did not change
  // the prefab.
  EXPECT_EQ(b->getComponent<Probe>()->Count, 1);
  EXPECT_EQ(Prefabs::instantiate("ui/none"), nullptr);
  EXPECT_TRUE(log->contains("prefab not found: ui/none"));
}

TEST(Transforms, HierarchyMatricesAndLookAt) {
  // The static GameObject::create works on the current world, so one must exist before the first
  // object is made.
  World w;
  GameObject& parent = GameObject::create("p");
  GameObject& child = GameObject::create("c", &parent.transform());
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, -1});
  // The child's offset (0, 0, -1) is scaled to (0, 0, -2), turned 90 degrees about Y to (-2, 0, 0)
  // and added to the parent's (10, 0, 0), which gives (8, 0, 0).
  Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 8, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // Reparenting with the world position kept.
  child.transform().setParent(nullptr, true);
  EXPECT_NEAR(glm::distance(child.transform().position(), p), 0, 1e-5);
  // Without a parent, the child's own scale has to take over the factor 2 it used to inherit.
  EXPECT_NEAR(child.transform().localScale().x, 2, 1e-5);

  Transform& cam = GameObject::create("cam").transform();
  cam.setPosition({0, 0, 5});
  cam.lookAt({0, 0, 0});
  EXPECT_NEAR(glm::distance(cam.forward(), Vector3(0, 0, -1)), 0, 1e-5);
  // lookAt takes a point, not a direction: from (0, 0, 5) to (5, 0, 5) is +X. The forward axis is
  // local -Z, as the first check shows with the camera facing the origin from +Z.
  cam.lookAt({5, 0, 5});
  EXPECT_NEAR(glm::distance(cam.forward(), Vector3(1, 0, 0)), 0, 1e-5);
}

}  // namespace
}  // namespace glz::test
