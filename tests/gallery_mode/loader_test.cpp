// The gallery pot loader: a stored record rebuilt as the studio's pot, the
// same way the pot controller shows it, and its fallbacks for what it cannot
// show.
#include <gtest/gtest.h>

#include "decoration/materialy.h"
#include "gallery/bake_camera.h"
#include "gallery_mode/studio_fixture.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "platform/render/material.h"
#include "platform/store/prefs.h"
#include "pot/materialy_ornament.h"
#include "pot/picker.h"
#include "pot/shadow_control.h"
#include "pot/skinned_mesh.h"

namespace glz::test {
namespace {

Material* strip(LoaderGalerii& l, int j) { return l.Stripes[size_t(j)]->material().get(); }
std::shared_ptr<Texture> brush(const std::string& name) { return Resources::load<Texture2D>("_brushes/" + name); }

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

  // Bands: two rows each in the colour texture, and on the clay quad of the bake.
  const Color32 cobalt = Color32::from({0.16f, 0.30f, 0.70f, 1}), white = Color32::from(Color::white());
  EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(7, 30)), cobalt);
  EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(0, 39)), cobalt);
  EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(3, 40)), white);
  const Mesh& bands = *l.GlinaMaterial->getComponent<MeshFilter>()->sharedMesh;
  ASSERT_EQ(bands.colors.size(), 128u);
  EXPECT_EQ(Color32::from(bands.colors[15 * 4]), cobalt);
  EXPECT_EQ(Color32::from(bands.colors[0]), white);

  // Strips: the meander's two rows on strips 10 and 11, the single row on 20; the rest empty.
  Materialy* meander = l.findItem(320);
  for (int j : {10, 11}) {
    EXPECT_EQ(strip(l, j)->mainTexture(), brush(meander->TeksturaName)) << j;
    EXPECT_EQ(strip(l, j)->mainTextureScale(), (Vector2{meander->TilingX, -0.5f}));
  }
  EXPECT_FLOAT_EQ(strip(l, 10)->mainTextureOffset().y, 1.0f);
  EXPECT_FLOAT_EQ(strip(l, 11)->mainTextureOffset().y, 0.5f);
  EXPECT_EQ(strip(l, 20)->mainTexture(), brush(l.findItem(321)->TeksturaName));
  EXPECT_EQ(strip(l, 0)->mainTexture(), brush("pattern_empty"));
  EXPECT_NEAR(l.shadow->getComponent<Renderer>()->material()->mainTextureScale().x, 4.0f / (1.1f * 0.85f + 0.3f), 1e-4f);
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
    picker.Katalog = l.Katalog;
    for (int i = 0; i < 32; ++i) picker.Stripes.push_back(GameObject::find("Ref" + std::to_string(i))->getComponent<Renderer>());
    picker.save = pot;
    for (int p = 0; p < 32; ++p)
      if (pot.save_wzorkow[size_t(p)].material_id != -1)
        picker.MakeSaveWzorek(p, pot.save_wzorkow[size_t(p)].material_id, pot.save_wzorkow[size_t(p)].pasek_y);

    for (int j = 0; j < 32; ++j) {
      Material& mine = *strip(l, j);
      Material& theirs = *picker.Stripes[size_t(j)]->material();
      if (!theirs.mainTexture()) {
        EXPECT_EQ(mine.mainTexture(), brush("pattern_empty")) << j;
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
    EXPECT_EQ(strip(l, 0)->mainTexture(), brush(version == 0 ? "pattern_empty" : l.findItem(321)->TeksturaName));
    GameObject::destroy(GameObject::find("Workshop Pot Controller"));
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
  EXPECT_EQ(strip(l, 9)->mainTexture(), brush("pattern_empty")) << "left empty";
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
    EXPECT_EQ(Color32::from(l.TeksturaKolorow->getPixel(0, 40)), Color32::from(Color::white()));
    EXPECT_TRUE(SkinnedMesh::instance->enabled()) << "the pot is still built";
    EXPECT_TRUE(SkinnedMesh::instance->initialized);
    EXPECT_EQ(log->contains("is not a pot record"), *text != 0);
  }
}

}  // namespace
}  // namespace glz::test
