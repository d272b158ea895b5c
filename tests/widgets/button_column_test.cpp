// A column of menu buttons closes up around the hidden ones: the shown ones
// take consecutive places centred among all the places, and a change of what
// shows is laid out in the same frame, never one frame late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/test_world.h"
#include "widgets/button_column.h"
#include "widgets/icon_glue.h"

namespace glz::test {
namespace {

class WidgetsColumn : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::setSize(400, 300);
    GameObject& c = GameObject::create("GUICamera");
    c.transform().setPosition({0, 0, 10});
    Camera& camera = c.addComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 3;
    GameObject& page = GameObject::create("Page");
    master = &page.addComponent<IconGlueMaster>();
    master->GUICamera = &camera;
    master->SetUpdateMe(true);
    GameObject& panel = GameObject::create("Panel", &page.transform());
    column = &panel.addComponent<ButtonColumn>();
    for (const char* name : {"Create", "Collection", "Mail"}) {
      GameObject& b = GameObject::create(name, &panel.transform());
      IconGlue& g = b.addComponent<IconGlue>();
      g.VirtualBounds.size = {1, 0.4f, 0};
      g.ParentDelta = {0.5f, 0};
      column->Buttons.push_back(&g);
    }
    column->Slots = {0.1f, 0.38f, 0.66f};
  }
  void TearDown() override {
    Screen::setSize(720, 1280);
    WorldTest::TearDown();
  }
  void show(int mask) {
    for (int i = 0; i < 3; ++i) column->Buttons[size_t(i)]->gameObject().setActive((mask >> i) & 1);
  }
  float y(int i) const { return column->Buttons[size_t(i)]->ParentDelta.y; }

  IconGlueMaster* master = nullptr;
  ButtonColumn* column = nullptr;
};

TEST_F(WidgetsColumn, ShownButtonsTakeConsecutivePlacesCentredAmongAllOfThem) {
  struct Case {
    int shown;           // bit 0 Create, 1 Collection, 2 Mail
    float create, collection, mail;  // the places of the shown ones
  } cases[] = {
      {0b111, 0.10f, 0.38f, 0.66f},  // everything: the designed places
      {0b100, 0, 0, 0.38f},          // a new player: the mailbox alone, in the middle
      {0b101, 0.24f, 0, 0.52f},      // Create and Mail closed up around the middle
      {0b110, 0, 0.24f, 0.52f},
      {0b001, 0.38f, 0, 0},
      {0b111, 0.10f, 0.38f, 0.66f},  // and back
  };
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.shown);
    show(c.shown);
    frames(1);
    const float want[] = {c.create, c.collection, c.mail};
    for (int i = 0; i < 3; ++i) {
      if ((c.shown >> i) & 1) {
        EXPECT_NEAR(y(i), want[i], 1e-5f) << column->Buttons[size_t(i)]->gameObject().name();
      }
    }
  }
}

TEST_F(WidgetsColumn, AButtonShownDuringAFrameIsInItsPlaceWhenThatFrameEnds) {
  show(0b100);
  frames(2);
  const float mailAlone = column->Buttons[2]->transform().position().y;
  // Something shows Create in its update, after the page was laid out.
  show(0b101);
  frames(1);
  EXPECT_NEAR(y(0), 0.24f, 1e-5f);
  EXPECT_LT(column->Buttons[2]->transform().position().y, mailAlone) << "the mailbox moved down the same frame";
  EXPECT_GT(column->Buttons[0]->transform().position().y, column->Buttons[2]->transform().position().y);
}

TEST_F(WidgetsColumn, MismatchedListsLeaveTheLayoutAsDesigned) {
  column->Slots = {0.1f, 0.38f};
  show(0b100);
  frames(2);
  EXPECT_EQ(y(2), 0.0f) << "the button keeps its own place";
}

// Two columns, listed row by row: the shown buttons fill the cells in order,
// the rows they need are centred among the rows, a short row across the columns.
TEST_F(WidgetsColumn, AGridFillsItsCellsInOrderAndCentresAShortRow) {
  GameObject& panel = column->gameObject();
  for (const char* name : {"Shop", "About", "News"}) {
    GameObject& b = GameObject::create(name, &panel.transform());
    IconGlue& g = b.addComponent<IconGlue>();
    g.VirtualBounds.size = {1, 0.4f, 0};
    column->Buttons.push_back(&g);
  }
  column->Slots = {0.2f, 0.5f, 0.8f};
  column->Columns = {0.1f, 0.9f};
  struct Case {
    int shown;  // bit i: button i of Create, Collection, Mail, Shop, About, News
    std::vector<Vector2> places;  // of the shown ones, in order
  } cases[] = {
      {0b111111, {{0.1f, 0.2f}, {0.9f, 0.2f}, {0.1f, 0.5f}, {0.9f, 0.5f}, {0.1f, 0.8f}, {0.9f, 0.8f}}},
      {0b000011, {{0.1f, 0.5f}, {0.9f, 0.5f}}},                 // one row, in the middle
      {0b000001, {{0.5f, 0.5f}}},                               // alone: centred both ways
      {0b010101, {{0.1f, 0.35f}, {0.9f, 0.35f}, {0.5f, 0.65f}}},  // a short last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown " << c.shown);
    for (int i = 0; i < 6; ++i) column->Buttons[size_t(i)]->gameObject().setActive((c.shown >> i) & 1);
    frames(1);
    size_t n = 0;
    for (int i = 0; i < 6; ++i) {
      if (!((c.shown >> i) & 1)) continue;
      ASSERT_LT(n, c.places.size());
      EXPECT_NEAR(column->Buttons[size_t(i)]->ParentDelta.x, c.places[n].x, 1e-5f) << i;
      EXPECT_NEAR(column->Buttons[size_t(i)]->ParentDelta.y, c.places[n].y, 1e-5f) << i;
      ++n;
    }
  }
}

}  // namespace
}  // namespace glz::test
