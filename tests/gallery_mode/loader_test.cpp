// The gallery pot loader: a stored record rebuilt as the studio's pot, the
// same way the pot controller shows it, and its fallbacks for what it cannot
// show.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "decoration/bake_camera.h"
#include "decoration/colour_bands.h"
#include "decoration/materialy.h"
#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"
#include "decoration/materialy_ornament.h"
#include "pot/picker.h"
#include "pot/shadow_control.h"
#include "pot/skinned_mesh.h"

namespace glz::test {
namespace {

Material* strip(LoaderGalerii& l, int j) { return l.Stripes[size_t(j)]->material().get(); }
std::shared_ptr<Texture> brush(const std::string& name) { return Resources::load<Texture2D>("_brushes/" + name); }

nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The first component of `type` anywhere under a scene or prefab object.
const nlohmann::json* componentOf(const nlohmann::json& object, const std::string& type) {
  if (!object.is_object()) return nullptr;
  if (object.contains("components"))
    for (const auto& c : object["components"])
      if (c.value("type", "") == type) return &c;
  for (const char* list : {"children", "objects"})
    if (object.contains(list))
      for (const auto& child : object[list])
        if (const nlohmann::json* c = componentOf(child, type)) return c;
  return nullptr;
}

// The workshop's own decoration, from its bake rig prefab, with a pot
// controller set as the workshop scene sets it (its unpainted colour), 40
// units above the studio's layout so that neither bake camera sees the
// other's quads. Left out: the rig's bake camera component (a scene has one,
// the studio's) and the painting surface (nothing is painted here).
std::string workshopDecoration() {
  const nlohmann::json scene = readJson(GLZ_SOURCE_DIR "/assets/scenes/Glazely.json");
  const nlohmann::json* controller = componentOf(scene, "Picker");
  nlohmann::json picker = {{"type", "Picker"}, {"enabled", false}};
  if (controller && controller->contains("ClearColor")) picker["ClearColor"] = (*controller)["ClearColor"];

  nlohmann::json rig = readJson(GLZ_SOURCE_DIR "/assets/prefabs/decoration/bake_rig.json")["object"];
  rig["position"] = {0, 40, 0};
  nlohmann::json& links = rig["components"][0];
  links["Pot"] = {{"ref", "workshopPot"}};
  links.erase("Baker");
  links.erase("Surface");
  nlohmann::json children = nlohmann::json::array();
  for (nlohmann::json child : rig["children"]) {
    if (child.value("name", "") == "Pot Decoration Surface") continue;
    for (nlohmann::json& o : child["children"])
      if (o.value("name", "") == "BakeCam") {
        nlohmann::json camera = nlohmann::json::array();
        for (const auto& c : o["components"])
          if (c.value("type", "") == "Camera") camera.push_back(c);
        o["components"] = camera;
      }
    children.push_back(child);
  }
  rig["children"] = children;
  nlohmann::json pot = {{"id", "workshopPot"}, {"name", "Workshop Pot Controller"},
                        {"components", nlohmann::json::array({picker})}};
  return nlohmann::json{{"objects", nlohmann::json::array({pot, rig})}}.dump();
}

std::unique_ptr<Texture2D> readBake(Camera& cam) {
  auto pixels = std::make_unique<Texture2D>(cam.targetTexture->width(), cam.targetTexture->height());
  EXPECT_TRUE(cam.readPixels(*pixels));
  return pixels;
}

TEST_F(Studio, TheLoaderRebuildsTheStoredPot) {
  DzbanekSave pot = decoratedPot();
  pot.bump_id = 7;  // past the clay's three fired surfaces: the last one
  visit(toXml(pot), true);
  LoaderGalerii& l = *loader();
  const float h = 0.62f;

  for (int i = 0; i < 7; ++i) EXPECT_EQ(l.PunktyKontrolne[size_t(i)]->localScale(), pot.Skale[size_t(i)]) << i;
  EXPECT_FLOAT_EQ(l.PunktyKontrolne[1]->localPosition().y, h * 0.9f);
  EXPECT_FLOAT_EQ(l.PunktyKontrolne[6]->localPosition().y, 6 * h * 0.9f);
  EXPECT_EQ(SaveGame::getLastEditedSaveID(), kSlot) << "the pot shown is the last edited one";

  // The jug handle's shape, its seams, and the pot mesh built from them.
  Materialy* jug = l.findItem(1003);
  ASSERT_TRUE(jug && jug->ornament());
  EXPECT_EQ(l.MeshFilterDzbanka->sharedMesh, jug->ornament()->Mesh);
  SkinnedMesh& mesh = *SkinnedMesh::instance;
  EXPECT_TRUE(mesh.enabled());
  EXPECT_TRUE(mesh.initialized);
  EXPECT_EQ(mesh.mesh, jug->ornament()->Mesh);
  EXPECT_FALSE(mesh.Szew.empty());
  EXPECT_GT(mesh.bounds.size.y, 3.0f) << "bounds grown around the built pot";

  // Majolica, fired surface and relief 2 of 0..2, its glaze highlights.
  Material& clay = *l.GlinaMaterial->material();
  EXPECT_EQ(clay.mainTexture(), brush("clay_majolica_fired_2"));
  EXPECT_FLOAT_EQ(clay.mainTextureScale().y, -1 / h);
  Material& surface = *l.MeshZFreezowany->material();
  EXPECT_EQ(surface.getTexture("_BumpMap"), brush("clay_majolica_bump_2"));
  EXPECT_EQ(surface.getColor("_SpecColor"), (Color{0.8f, 0.8f, 0.78f, 1}));
  EXPECT_FLOAT_EQ(surface.getFloat("_Shininess"), 0.55f);
  EXPECT_FLOAT_EQ(surface.mainTextureScale().y, h);
  EXPECT_FLOAT_EQ(surface.mainTextureOffset().y, 1 - h);
  EXPECT_EQ(surface.mainTexture(), BakeCamera::instance->getBakedTexture());

  // Bands: two rows each in the colour texture, which the band quad over the
  // clay shows; the clay quad itself stays a plain, untinted quad.
  const Color32 cobalt = Color32::from({0.16f, 0.30f, 0.70f, 1}), unpainted = Color32::from(kUnpaintedBand);
  EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(7, 30)), cobalt);
  EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(0, 39)), cobalt);
  EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(3, 40)), unpainted);
  ASSERT_NE(l.Bands, nullptr);
  EXPECT_EQ(l.Bands->material()->mainTexture(), l.TeksturaKolorow);
  EXPECT_EQ(l.Bands->material()->shader()->name(), "Unlit/Transparent");
  EXPECT_TRUE(l.GlinaMaterial->getComponent<MeshFilter>()->sharedMesh->colors.empty());

  // Strips: the meander's two rows on strips 10 and 11, the single row on 20; the rest empty.
  Materialy* meander = l.findItem(320);
  for (int j : {10, 11}) {
    EXPECT_EQ(strip(l, j)->mainTexture(), brush(meander->TeksturaName)) << j;
    EXPECT_EQ(strip(l, j)->mainTextureScale(), (Vector2{meander->TilingX, -0.5f}));
  }
  EXPECT_FLOAT_EQ(strip(l, 10)->mainTextureOffset().y, 1.0f);
  EXPECT_FLOAT_EQ(strip(l, 11)->mainTextureOffset().y, 0.5f);
  EXPECT_EQ(strip(l, 20)->mainTexture(), brush(l.findItem(321)->TeksturaName));
  EXPECT_EQ(strip(l, 0)->mainTexture(), nullptr) << "an empty strip is hidden";
  EXPECT_FALSE(l.Stripes[0]->enabled());
  EXPECT_NEAR(l.shadow->getComponent<Renderer>()->material()->mainTextureScale().x, 4.0f / (11.5f * 0.85f + 1.6f), 1e-4f);
}

// The pot controller of the workshop, set up beside the studio with strips of
// its own, replays the same record: every strip must look the same in both.
TEST_F(Studio, StripsOfEitherLayoutVersionShowAsThePotControllerShowsThem) {
  for (int version : {0, 1}) {
    SCOPED_TRACE(version);
    DzbanekSave pot = decoratedPot(version);
    pot.save_wzorkow[0] = {321, 0};  // a version 0 strip here has no strip to go to
    visit(toXml(pot), true);
    LoaderGalerii& l = *loader();

    std::string strips;
    for (int i = 0; i < 32; ++i)
      strips += std::string(i ? "," : "") + R"({"name": "Ref)" + std::to_string(i) +
                R"(", "components": [{"type": "MeshFilter", "mesh": "builtin/quad"},
                   {"type": "MeshRenderer", "materials": [{"shader": "Unlit/Transparent"}]}]})";
    build(R"({"objects": [{"name": "Workshop Pot Controller", "components": [{"type": "Picker", "enabled": false}],
              "children": [)" + strips + "]}]}");
    Picker& picker = *Picker::instance;
    picker.setCatalogue(l.Katalog);
    std::vector<Renderer*> refs;
    for (int i = 0; i < 32; ++i) refs.push_back(GameObject::find("Ref" + std::to_string(i))->getComponent<Renderer>());
    picker.linkDecorationLayout(std::move(refs), nullptr);
    picker.model().assign(pot, picker.clearColour());
    picker.showStrips();

    for (int j = 0; j < 32; ++j) {
      Material& mine = *strip(l, j);
      Material& theirs = *picker.stripes()[size_t(j)]->material();
      if (!theirs.mainTexture()) {
        EXPECT_EQ(mine.mainTexture(), nullptr) << j;
        EXPECT_FALSE(l.Stripes[size_t(j)]->enabled()) << j;
        continue;
      }
      EXPECT_EQ(mine.mainTexture(), theirs.mainTexture()) << j;
      EXPECT_EQ(mine.mainTextureOffset(), theirs.mainTextureOffset()) << j;
      EXPECT_EQ(mine.mainTextureScale(), theirs.mainTextureScale()) << j;
    }
    // Version 0: one strip further up, rows counted from the other end of the picture.
    const int meander = version == 0 ? 9 : 10;
    EXPECT_EQ(strip(l, meander)->mainTexture(), brush(l.findItem(320)->TeksturaName));
    EXPECT_FLOAT_EQ(strip(l, meander)->mainTextureOffset().y, version == 0 ? 0.5f : 1.0f);
    if (version == 0) EXPECT_EQ(strip(l, 0)->mainTexture(), nullptr);
    else EXPECT_EQ(strip(l, 0)->mainTexture(), brush(l.findItem(321)->TeksturaName));
    GameObject::destroy(GameObject::find("Workshop Pot Controller"));
    frames(1);
  }
}

// The same record baked by the studio and by the workshop's own decoration
// rig and pot controller: the pictures the pot wears must be the same, bands
// and strips alike, and a laid paint shows its own colour over the clay.
TEST_F(Studio, TheDecorationBakesAsOnTheWheel) {
  for (int version : {0, 1}) {
    SCOPED_TRACE(version);
    DzbanekSave pot = decoratedPot(version);
    (*pot.save_farby)[6] = {0.95f, 0.80f, 0.20f, 0.5f};  // ochre laid half way: the clay shows through
    visit(toXml(pot), true);
    LoaderGalerii& l = *loader();

    build(workshopDecoration());
    frames(1);
    Picker& picker = *Picker::instance;
    picker.setCatalogue(l.Katalog);
    ASSERT_EQ(picker.clearColour(), kUnpaintedBand) << "the workshop's unpainted bands";
    // What the controller's Load does to the decoration: the record's bands
    // and strips shown, the clay fired.
    picker.model().assign(pot, picker.clearColour());
    picker.setHeight(pot.height);
    picker.SetGlinka(l.findItem(pot.glinka_id));
    picker.showBands();
    picker.showStrips();
    picker.Wypal(true);

    Transform* layout = GameObject::find("Decoration")->transform().find("Decoration Bake Layout");
    ASSERT_NE(layout, nullptr);
    Camera& wheelCam = *layout->find("BakeCam")->gameObject().getComponent<Camera>();
    Camera& studioCam = *BakeCamera::instance->BakeCam;
    wheelCam.targetTexture = std::make_shared<RenderTexture>(studioCam.targetTexture->width(),
                                                             studioCam.targetTexture->height(), 0);
    wheelCam.Render();
    BakeCamera::instance->Bake();
    const auto wheelBake = readBake(wheelCam), studioBake = readBake(studioCam);
    const Texture2D &wheel = *wheelBake, &studio = *studioBake;
    ASSERT_EQ(studio.width(), 512);

    const std::vector<Color32> mine = studio.getPixels32(), theirs = wheel.getPixels32();
    ASSERT_EQ(mine.size(), theirs.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < mine.size(); ++i)
      if (!(mine[i] == theirs[i]) && !differing++) first = i;
    EXPECT_EQ(differing, 0u) << "the studio bakes the record as the workshop does; first apart at x "
                             << first % 512 << ", row " << first / 512;
    // Band i fills rows 16i .. 16i + 15 of the 512 rows, the base at the bottom.
    auto at = [&](const Texture2D& t, int band) { return Color32::from(t.getPixel(256, 16 * band + 8)); };
    const Color32 cobalt = Color32::from({0.16f, 0.30f, 0.70f, 1}), shown = at(studio, 17);
    EXPECT_NEAR(shown.r, cobalt.r, 2);
    EXPECT_NEAR(shown.g, cobalt.g, 2);
    EXPECT_NEAR(shown.b, cobalt.b, 2) << "a laid paint is its own colour, not the clay tinted by it";
    const Color32 clay = at(studio, 3), white = Color32::from(Color::white());
    EXPECT_NE(clay, white) << "an unpainted band shows the clay";
    // Ochre laid half way lies between the glaze and the paint.
    const Color32 half = at(studio, 6), ochre = Color32::from({0.95f, 0.80f, 0.20f, 1});
    EXPECT_LT(half.b, clay.b - 40);
    EXPECT_GT(half.b, ochre.b + 40);

    GameObject::destroy(GameObject::find("Workshop Pot Controller"));
    GameObject::destroy(GameObject::find("Decoration"));
    frames(1);
  }
}

TEST_F(Studio, WhatTheCatalogueLacksKeepsItsLookAndTheRestIsShown) {
  DzbanekSave pot = decoratedPot();
  pot.save_wzorkow[9] = {9999, 0};  // a pattern no catalogue has
  pot.ornament_id = 1999;           // nor this handle shape
  pot.glinka_id = 77;               // nor this clay
  visit(toXml(pot), true);
  LoaderGalerii& l = *loader();
  EXPECT_EQ(strip(l, 9)->mainTexture(), nullptr) << "left empty";
  EXPECT_EQ(strip(l, 10)->mainTexture(), brush(l.findItem(320)->TeksturaName)) << "the strips after it are shown";
  EXPECT_EQ(strip(l, 20)->mainTexture(), brush(l.findItem(321)->TeksturaName));
  EXPECT_TRUE(log->contains("strip 9 names pattern 9999"));
  EXPECT_EQ(l.MeshFilterDzbanka->sharedMesh->name, Resources::load<Mesh>("meshes/pots/pot_1000")->name) << "the studio's own shape";
  EXPECT_TRUE(SkinnedMesh::instance->initialized);
  // The default clay (terracotta), as the pot controller shows such a pot.
  EXPECT_EQ(l.GlinaMaterial->material()->mainTexture(), brush("clay_terracotta_fired_1"));
}

TEST_F(Studio, WithoutAReadableRecordTheStudioShowsItsOwnPot) {
  for (const char* text : {"", "<DzbanekSave><height>high</height></DzbanekSave>", "not a pot"}) {
    SCOPED_TRACE(text);
    log->clear();
    visit(text, true);
    LoaderGalerii& l = *loader();
    EXPECT_FALSE(l.record());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(l.PunktyKontrolne[size_t(i)]->localScale(), Vector3(1)) << i;
    EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(0, 40)), Color32::from(kUnpaintedBand)) << "the clay shows";
    EXPECT_TRUE(SkinnedMesh::instance->enabled()) << "the pot is still built";
    EXPECT_TRUE(SkinnedMesh::instance->initialized);
    EXPECT_EQ(log->contains("is not a pot record"), *text != 0);
  }
}

}  // namespace
}  // namespace glz::test
