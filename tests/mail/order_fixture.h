#pragma once
// The order preview in a small workshop: an interface camera, the store, the
// catalogue, a pot controller with its seven control points, the inventory
// and achievement facade, a mailbox of a plain mail and two orders, and the
// order frame prefab.
#include "economy/inventory.h"
#include "mail/mail_fixture.h"
#include "mail/order_preview.h"
#include "persistence/save_game.h"
#include "pot/picker.h"

namespace glz::test {

class MailOrderTest : public MailTest {
protected:
  void SetUp() override;

  // Puts a record on the wheel as the collection does.
  void putOnWheel(const DzbanekSave& pot);
  // Stores the pot on the wheel in the collection and selects it.
  int storeAndSelect();
  // The shown stars of a row.
  static int shown(const std::vector<GameObject*>& row);
  // Runs frames of 0.02 s for `seconds`.
  void run(float seconds) { frames(int(seconds / 0.02f + 0.5f), 0.02f); }

  // The order "mail 02 Jug" (an order that expects an answer, reward 50)
  // becomes the newest mail, read.
  void openOrder(int position = 1);

  OrderPreview* preview = nullptr;
  Picker* picker = nullptr;
  Camera* camera = nullptr;
  MenuSelectorItem* entry = nullptr;
};

}  // namespace glz::test
