/*
 * Builds the scene in which the order preview is tested and brings pots and mails into the states
 * those tests need. Table texts and ordered pots are written first, then a JSON scene is built,
 * and the preview, picker, camera and collection entry found in it are kept for the test bodies.
 * To send a pot, a test opens an order, puts the pot on the wheel, then stores and selects it.
 * Mail progress and the pot on the wheel live in SaveGame and Prefs, not in fixture members.
 */
#include "mail/order_fixture.h"

#include "persistence/pot_xml.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "widgets/selector/menu_selector.h"

namespace glz::test {

void MailOrderTest::SetUp() {
  MailTest::SetUp();
  writeTable({{"T_PLAIN", "Ann\nHello\nWelcome."},
              {"T_JUG", "Bob\nA jug\nMake me this jug for {0} coins."},
              {"T_JUG_POS", "Thanks, {0} coins!"},
              {"T_JUG_NEG", "Not my jug."},
              {"T_JUG_POS_FAIR", "Well, it holds water. {0} coins."},
              {"T_ONCE", "Cid\nOne chance\nOnly one try."},
              {"ID_ORDER_SCORE_BOTH", "Both: {0}/200"},
              {"ID_ORDER_SCORE_SHAPE", "Shape only: {0}/200"}});
  // Both orders want the same pot, so samplePot() on the wheel fully matches either. The first
  // argument has to equal the mail's name in the scene below.
  writePot("mail 02 Jug", samplePot());
  writePot("mail 03 Once", samplePot());
  std::string scene = R"({"objects": [
    {"id": "cam", "name": "GUI Camera", "position": [0, 0, 10],
     "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 3.2, "cullingMask": 32}]},
    {"name": "SaveGame", "components": [{"type": "SaveGame", "MaxDzbaneksNo": 6}]},
    {"name": "GC", "components": [{"type": "GameCenterObject"}]},
    {"id": "catalogue", "prefab": "catalogue/catalogue", "name": "Catalogue"},
    {"name": "Inventory", "components": [{"type": "Inventory", "Katalog": {"ref": "catalogue"}}]},
    {"id": "defaultShape", "name": "Default Pot Shape",
     "components": [{"type": "Materialy_Ornament", "Mesh": "meshes/pots/pot_1000"}]},
    {"name": "Pot Controller", "components": [{"type": "Picker", "Katalog": {"ref": "catalogue"},
      "MeshDefaultowy": {"ref": "defaultShape"}, "ClearColor": [1, 1, 1, 1],
      "PunktyKontrolne": [{"ref": "cp0"}, {"ref": "cp1"}, {"ref": "cp2"}, {"ref": "cp3"}, {"ref": "cp4"},
                          {"ref": "cp5"}, {"ref": "cp6"}]}]},
    {"name": "Pot", "children": [
      {"id": "cp0", "name": "PunktKontrolny0"}, {"id": "cp1", "name": "PunktKontrolny1"},
      {"id": "cp2", "name": "PunktKontrolny2"}, {"id": "cp3", "name": "PunktKontrolny3"},
      {"id": "cp4", "name": "PunktKontrolny4"}, {"id": "cp5", "name": "PunktKontrolny5"},
      {"id": "cp6", "name": "PunktKontrolny6"}]},
    {"name": "Entry", "components": [{"type": "MenuSelectorItem"}]},
    )" + mailBoxJson({{"mail 01 Plain", "T_PLAIN"},
                      {"mail 02 Jug", "T_JUG", true, 50},
                      {"mail 03 Once", "T_ONCE", false, 80, 0, 0, true, false, true}}) +
                      R"(,
    {"prefab": "mail/order_preview", "name": "Order Preview"}
  ]})";
  build(scene);
  camera = GameObject::find("GUI Camera")->getComponent<Camera>();
  preview = OrderPreview::instance;
  ASSERT_NE(preview, nullptr);
  preview->GUICamera = camera;
  picker = Picker::instance;
  ASSERT_NE(picker, nullptr);
  entry = GameObject::find("Entry")->getComponent<MenuSelectorItem>();
  frames(1, 0.02f);
}

// Equal newest and read positions leave nothing unread. Positions count from zero, so 1 is "mail
// 02 Jug" and 2 is "mail 03 Once". An earlier reply is not cleared here.
void MailOrderTest::openOrder(int position) {
  SaveGame::MaxMail(position);
  SaveGame::ReadedMail(position);
  SaveGame::FirstEmail(1);
}

void MailOrderTest::putOnWheel(const DzbanekSave& pot) {
  Prefs::SetString("OnTheWheel", toXml(pot));
  picker->Load("OnTheWheel");
  picker->setHeight(pot.height);
  picker->UpdateHeight();
}

// The returned id is also the suffix of the pot's "Dzban" key in Prefs. One entry serves all
// calls, so a second call moves the selection to the newer pot.
int MailOrderTest::storeAndSelect() {
  const int id = SaveGame::instance->SaveDzbanek();
  entry->save_id = id;
  Inventory::instance->SetCollectionItem(entry);
  return id;
}

// Null slots count as dark. activeSelf ignores the parents, so stars count even while the frame
// around them is hidden.
int MailOrderTest::shown(const std::vector<GameObject*>& row) {
  int n = 0;
  for (GameObject* o : row) n += o && o->activeSelf();
  return n;
}

}  // namespace glz::test
