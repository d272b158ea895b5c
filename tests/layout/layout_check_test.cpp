// The layout check: every page of the workshop menu as the game opens it, on
// a phone (360x640), a tall window (540x960), a desktop window (1280x720) and
// a full-HD screen (1920x1080), in the languages whose texts run longest
// (French, German, Russian) and in the two that lay out differently (Arabic
// right to left, Japanese without spaces). On every page:
//   - no two controls a finger can press overlap;
//   - nothing drawn leaves its panel (a strip's entries stay between the
//     strip's borders; what sits on a nine-slice panel stays on it; a caption
//     on a button stays on the button) and nothing leaves the screen;
//   - on a landscape window the order card covers no control;
//   - no caption lies over another one (the coin counter's included): a
//     ribbon over a board's number, a wrapped line over the row below;
//   - no caption is drawn smaller than kMinCaptionPixels, and body text (the
//     mail's, a hint's) is at least 16 px on a desktop window (1280x720 and
//     up), 14 px on a tall 540x960 one;
//   - a hint's backing plate covers no control (each shaping hint in turn).
// The photo page is left out: it stores the pot and hands over to the studio
// at once. Only layout runs (no frame is drawn), so the check is quick. With
// GLZ_LAYOUT_SHOTS=<folder> (and GLZ_LAYOUT_SHOT_TAG, e.g. "after") it also
// draws every page at 540x960 and 1280x720 into that folder; GLZ_LAYOUT_LANGUAGES
// and GLZ_LAYOUT_PAGES (comma-separated names) narrow a run by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "controls/buttons/button.h"
#include "controls/buttons/wlatujacy_button.h"
#include "decoration/catalogue.h"
#include "economy/coin_display.h"
#include "decoration/kiln.h"
#include "economy/auction/auction_hall.h"
#include "economy/auction/sell.h"
#include "economy/inventory.h"
#include "economy/auction/price_board.h"
#include "pot/picker.h"
#include "pot/pot_look.h"
#include "platform/render/texture.h"
#include "economy/shop_page.h"
#include "gallery/gallery_menu.h"
#include "mail/email_page.h"
#include "mail/order_preview.h"
#include "persistence/pot_xml.h"
#include "persistence/save_game.h"
#include "shell/pages/tutorial.h"
#include "platform/desktop/desktop.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/text/text_mesh.h"
#include "support/workshop_playthrough.h"
#include "text/text_justify.h"
#include "text/text_settings.h"
#include "widgets/bordered_gui.h"
#include "widgets/fast_gui_texture.h"
#include "widgets/hint_plate.h"
#include "widgets/selector/menu_selector.h"

namespace glz::test {
namespace {

constexpr float kMinCaptionPixels = 12;  // the smallest caption a player should have to read
constexpr float kTolerancePixels = 1.5f;

// Body text at least this tall (pixels of the font's size) for a screen.
float bodyPixelsFor(int w, int h) {
  if (w > h) return h >= 700 ? 16 : 14;
  return w >= 500 ? 14 : 12;
}

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool overlaps(const Rect& o, float by) const {
    return x0 + by < o.x1 && o.x0 + by < x1 && y0 + by < o.y1 && o.y0 + by < y1;
  }
  Rect intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  // How far this rectangle runs out of `outer` (0: inside).
  float outside(const Rect& outer) const {
    return std::max({outer.x0 - x0, outer.y0 - y0, x1 - outer.x1, y1 - outer.y1, 0.0f});
  }
};

std::string show(const Rect& r) { return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.x0, r.y0, r.x1, r.y1); }

std::string pathOf(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

bool isBelow(const GameObject& o, const GameObject& ancestor) {
  for (const Transform* p = o.transform().parent(); p; p = p->parent())
    if (&p->gameObject() == &ancestor) return true;
  return false;
}

struct PageCase {
  const char* name;
  MenuPage* GameMenu::*page;
  Themes theme;
  const char* message;     // sent to the page after the switch (none: null)
  Buttons pressOnArrival;  // a press handled once the page is shown (UstawMnie: none)
  MenuPage* GameMenu::*via;  // a page to pass through first (null: none)
  bool (*until)(GameMenu&) = nullptr;  // played on until this holds (an auction's moment)
  // Puts the page in a state worth checking once it is shown (a new mail, a
  // reply with its payment, an open drawer), and takes it out again (null: none).
  void (*prepare)(GameMenu&) = nullptr;
  void (*restore)(GameMenu&) = nullptr;
  void (*before)() = nullptr;  // run before the page opens (the pot an auction sells)
};

WlatujacyButton* drawerOf(GameMenu& menu, Buttons id) {
  std::vector<WlatujacyButton*> drawers;
  menu.AktywneMenu->gameObject().getComponentsInChildren(drawers);
  for (WlatujacyButton* d : drawers)
    if (d->ButtonId == id) return d;
  return nullptr;
}
void openDrawer(GameMenu& menu, Buttons id) {
  if (WlatujacyButton* d = drawerOf(menu, id); d && !d->isOpen()) d->ToggleHide();
}
void shutDrawer(GameMenu& menu, Buttons id) {
  if (WlatujacyButton* d = drawerOf(menu, id)) d->resetSliderPos();
}

// Moments of an auction, played from EnterAuction.
Sell* auctionOf(GameMenu& m) { return m.SellPage ? m.SellPage->getComponent<Sell>() : nullptr; }
bool paddleUp(GameMenu& m) {
  Sell* s = auctionOf(m);
  AuctionHall* hall = s ? s->getComponent<AuctionHall>() : nullptr;
  // A paddle up for a bid the board has caught up with.
  return hall && s->selling && hall->paddleUp(hall->lastBidder()) && s->labelText &&
         s->labelText->text == std::to_string(s->przebitki_cena) && s->przebitki_cena > 0;
}
bool gavelOnBlock(GameMenu& m) {
  Sell* s = auctionOf(m);
  AuctionHall* hall = s ? s->getComponent<AuctionHall>() : nullptr;
  return hall && hall->gavelOnBlock() && s->przebitki_znaczki_no >= 2;
}
// The pot on the wheel wears the catalogue's black paint on three bands and
// an Aztec strip: the sale explains a decoration and says why it paid less
// than the paint and pattern cost.
void decoratePot() {
  Picker* picker = Picker::instance;
  Inventory* inventory = Inventory::instance;
  DzbanekSave* pot = picker ? picker->getSave() : nullptr;
  const Materialy* black = inventory ? inventory->getInventoryItemByID(103) : nullptr;
  if (!pot || !black) return;
  const auto picture = pot_look::picture(black->texturePath(), "layout check");
  if (!picture) return;
  const Color c = picture->getPixel(0, 0);
  std::vector<glm::vec4> bands(kPotBandCount, glm::vec4(1.0f));
  for (int b : {10, 11, 12}) bands[size_t(b)] = {c.r, c.g, c.b, 1};
  pot->save_farby = bands;
  pot->save_wzorkow[20].material_id = 240;
  pot->save_wzorkow[21].material_id = 240;
}
bool soldAWhileAgo(GameMenu& m) {
  static int64_t bookedAt = -1;
  Sell* s = auctionOf(m);
  if (!s || !s->booked()) {
    bookedAt = -1;
    return false;
  }
  if (bookedAt < 0) bookedAt = Time::frameCount();
  // The coins have rolled up, the shower has fallen; the decorated pot's note is up.
  const bool note = s->PriceBoard && s->PriceBoard->PaintNote && s->PriceBoard->PaintNote->gameObject().activeInHierarchy();
  return note && Time::frameCount() - bookedAt > 100;
}

const PageCase kPages[] = {
    {"main_menu", &GameMenu::MainMenuPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"modeling", &GameMenu::ModelingPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"burn", &GameMenu::BurnPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"painting", &GameMenu::PaintingPage, Themes::Malowanie, nullptr, Buttons::UstawMnie, nullptr},
    {"items_selector", &GameMenu::ItemsSelector, Themes::Malowanie, nullptr, Buttons::ColorsSelector,
     &GameMenu::PaintingPage},
    // The clay and handle strips list the goods for sale among the owned items.
    {"clay_strip", &GameMenu::ItemsSelector, Themes::NIC, nullptr, Buttons::GlinkaSelector, &GameMenu::ModelingPage},
    {"handle_strip", &GameMenu::ItemsSelector, Themes::Malowanie, nullptr, Buttons::OrnametSelector,
     &GameMenu::PaintingPage},
    {"collection", &GameMenu::CollectionPage, Themes::Kolekcja, nullptr, Buttons::UstawMnie, nullptr},
    {"shop", &GameMenu::ShopPage, Themes::NIC, "OpenShop", Buttons::UstawMnie, nullptr},
    {"about", &GameMenu::AboutPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"select_language", &GameMenu::SelectLanguagePage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"auction", &GameMenu::SellPage, Themes::Aukcja, nullptr, Buttons::UstawMnie, nullptr},
    {"auction_bidding", &GameMenu::SellPage, Themes::Aukcja, "EnterAuction", Buttons::UstawMnie, nullptr, paddleUp},
    {"auction_knock", &GameMenu::SellPage, Themes::Aukcja, "EnterAuction", Buttons::UstawMnie, nullptr, gavelOnBlock},
    {"auction_sold", &GameMenu::SellPage, Themes::Aukcja, "EnterAuction", Buttons::UstawMnie, nullptr, soldAWhileAgo,
     nullptr, nullptr, decoratePot},
    {"mailbox", &GameMenu::EmailBox, Themes::NIC, "OpenNormal", Buttons::UstawMnie, nullptr},
    {"news", &GameMenu::NewsPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"portal_welcome", &GameMenu::PortalWelcomePage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"share_welcome", &GameMenu::ShareWelcomePage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"quests", &GameMenu::QuestsPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    {"community_send", &GameMenu::ComunitySendPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr},
    // The send's result page with the portal's answer (before one it shows no result).
    {"community_sent", &GameMenu::ComunitySendSuccessPage, Themes::NIC, "OnComunitySendSuccessEvent", Buttons::UstawMnie,
     nullptr},
    {"community_sent_failed", &GameMenu::ComunitySendSuccessPage, Themes::NIC, "OnComunitySendErrorEvent",
     Buttons::UstawMnie, nullptr},
    // The mail button's badge: a mail not read yet.
    {"main_menu_new_mail", &GameMenu::MainMenuPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr, nullptr,
     [](GameMenu& m) {
       SaveGame::ReadedMail(3);
       m.MainMenuPage->gameObject().broadcastMessage("UpdateMailBadge");
     },
     [](GameMenu&) { SaveGame::ReadedMail(4); }},
    // The reply shown after a send, with its payment: the vase order answered.
    {"mailbox_reply", &GameMenu::EmailBox, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr, nullptr,
     [](GameMenu& m) {
       SaveGame::MaxMail(2);
       SaveGame::isMailReplied(1);
       m.EmailBox->gameObject().broadcastMessage("OpenReply", 30);
     },
     [](GameMenu&) {
       SaveGame::isMailReplied(0);
       SaveGame::MaxMail(4);
       SaveGame::ReadedMail(4);
     }},
    // The drawers open: their labelled action and cancel.
    {"modeling_fire_drawer", &GameMenu::ModelingPage, Themes::NIC, nullptr, Buttons::UstawMnie, nullptr, nullptr,
     [](GameMenu& m) { openDrawer(m, Buttons::Burn); }, [](GameMenu& m) { shutDrawer(m, Buttons::Burn); }},
    {"painting_finish_drawer", &GameMenu::PaintingPage, Themes::Malowanie, nullptr, Buttons::UstawMnie, nullptr, nullptr,
     [](GameMenu& m) { openDrawer(m, Buttons::Ready); }, [](GameMenu& m) { shutDrawer(m, Buttons::Ready); }},
};

struct ScreenSize {
  int w, h;
};
// Pages whose every caption is read as body text (titles, buttons, labels):
// on a desktop window they are laid out for it, not as a phone's column.
const char* const kBodyTextPages[] = {"main_menu", "shop", "about", "select_language", "mailbox", "news",
                                      "portal_welcome", "share_welcome", "quests", "community_send",
                                      "community_sent", "community_sent_failed", "collection", "auction", "auction_bidding",
                                      "auction_knock", "auction_sold"};
bool holdsBodyText(const char* page) {
  return std::any_of(std::begin(kBodyTextPages), std::end(kBodyTextPages),
                     [&](const char* p) { return std::string_view(p) == page; });
}

const ScreenSize kSizes[] = {{360, 640}, {540, 960}, {1280, 720}, {1920, 1080}};
const char* const kLanguages[] = {"French", "German", "Russian", "Arabic", "Japanese"};

class LayoutCheck : public WorkshopPlaythrough {
protected:
  void SetUp() override {
    WorkshopPlaythrough::SetUp();
    if (IsSkipped()) return;
    // A player well into the game: every page has its content (mails, coins).
    SaveGame::FirstEmail(1);
    SaveGame::MaxMail(4);
    SaveGame::ReadedMail(4);
    SaveGame::changeKapucha(400);
    Prefs::SetString(TextManager::kSelectedLanguageKey, "English");
    // As on a desktop with a file manager: the About page offers its data folder.
    Desktop::setSink([](const std::string&) { return true; });
    ASSERT_NO_FATAL_FAILURE(loadWorkshop());
    settle();
    SaveGame::instance->sheduled_for_load_id = -1;
    if (const char* dir = std::getenv("GLZ_LAYOUT_SHOTS")) shots_ = dir;
    if (const char* tag = std::getenv("GLZ_LAYOUT_SHOT_TAG")) tag_ = tag;
  }

  void TearDown() override {
    Desktop::setSink({});
    WorkshopPlaythrough::TearDown();
  }

  void resize(const ScreenSize& s) {
    ASSERT_TRUE(gl.resize(s.w, s.h));
    Input::setScreenSize(s.w, s.h);
  }

  void open(const PageCase& c) {
    if (c.before) c.before();
    MenuPage* first = menu->*(c.via ? c.via : c.page);
    menu->SwithTo(first, c.theme, false);
    if (c.message) first->gameObject().broadcastMessage(c.message);
    settle();
    if (c.pressOnArrival != Buttons::UstawMnie) {
      menu->HandleButton(c.pressOnArrival);
      settle();
    }
    // Strips glide in half a second after their page arrives.
    seconds(1.2f);
    // The kiln as the player watches it: mid-firing, its progress on show.
    if (c.page == &GameMenu::BurnPage && menu->burnController) {
      Burn& kiln = *menu->burnController;
      kiln.burning = true;
      kiln.Progress = 0.42f;
      kiln.UpdateText();
      frames(1, kDt);
    }
    if (c.until) {
      for (int i = 0; i < 30 * 40 && !c.until(*menu); ++i) frames(1, kDt);
      ASSERT_TRUE(c.until(*menu)) << c.name << ": the moment did not come";
    }
    if (c.prepare) {
      c.prepare(*menu);
      seconds(1.0f);  // a drawer slides out
    }
  }

  Rect screenRect(const Vector3& a, const Vector3& b) const {
    const Camera& cam = *guiCamera();
    const Vector3 p = cam.worldToScreenPoint(a), q = cam.worldToScreenPoint(b);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  }
  Rect screenRect(const Bounds& b) const { return screenRect(b.min(), b.max()); }
  Rect screenOf(const BoxCollider& box) const {
    const Transform& t = box.transform();
    Vector3 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < 8; ++i) {
      const Vector3 corner = box.center + box.size * 0.5f * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const Vector3 w = t.transformPoint(corner);
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    return screenRect(lo, hi);
  }
  // What a renderer draws on the screen: its box, inside its clip window.
  Rect drawnRect(const Renderer& r) const {
    Rect rect = screenRect(r.bounds());
    if (r.clipped()) {
      const float z = r.transform().position().z;
      rect = rect.intersect(screenRect({r.clipMin().x, r.clipMin().y, z}, {r.clipMax().x, r.clipMax().y, z}));
    }
    return rect;
  }
  static bool inDrawer(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (t->gameObject().getComponent<WlatujacyButton>()) return true;
    return false;
  }
  // The picture of the strip entry an object belongs to (null: not in a strip).
  static const Renderer* entryRenderer(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (t->gameObject().getComponent<MenuSelectorItem>()) return t->gameObject().getComponent<Renderer>();
    return nullptr;
  }
  // The interface camera of the scene on show (the workshop's, or the studio's once it is loaded).
  const Camera* guiCamera() const { return studio_ ? studio_->GUICamera : menu->GUICamera; }
  float pixelsPerUnit() const { return float(Screen::height()) / (2 * guiCamera()->orthographicSize); }

  // On a landscape window the order card rests at the left edge, clear of
  // every control of the page (on a phone it floats over the page and is
  // dragged aside).
  void checkOrderCardClear(GameObject& page, const std::string& where) {
    if (Screen::width() <= Screen::height()) return;
    const OrderPreview* card = OrderPreview::instance;
    if (!card || !card->PhotoFrame || !card->PhotoFrame->activeInHierarchy()) return;
    const Renderer* shape = card->PhotoFrame->getComponentInChildren<Renderer>();
    if (!shape) return;
    const Rect r = drawnRect(*shape);
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    if (r.intersect(screen).empty()) return;  // put away beside the screen
    std::vector<BoxCollider*> boxes;
    page.getComponentsInChildren<BoxCollider>(boxes);
    for (BoxCollider* b : boxes) {
      if (!b->enabled() || b->getComponent<MenuSelector>()) continue;
      const Rect c = screenOf(*b);
      EXPECT_FALSE(c.overlaps(r, kTolerancePixels))
          << where << ": the order card " << show(r) << " covers " << pathOf(b->gameObject()) << " " << show(c);
    }
  }

  void checkPage(GameObject& page, const char* name, const std::string& where) {
    ASSERT_TRUE(page.activeInHierarchy()) << where;
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    const float ppu = pixelsPerUnit();

    // The controls a finger can press: enabled box colliders on shown objects,
    // less the strips' drag areas (their entries are the controls).
    std::vector<BoxCollider*> boxes;
    page.getComponentsInChildren<BoxCollider>(boxes);
    struct Control {
      GameObject* o;
      Rect r;
    };
    std::vector<Control> controls;
    for (BoxCollider* b : boxes) {
      if (!b->enabled() || b->getComponent<MenuSelector>()) continue;
      Rect r = screenOf(*b);
      if (const Renderer* own = b->getComponent<Renderer>(); own && own->clipped()) r = r.intersect(drawnRect(*own));
      else if (const Renderer* shown = entryRenderer(b->gameObject())) r = r.intersect(drawnRect(*shown));
      if (r.empty()) continue;  // scrolled out of its window
      // A closed drawer keeps its action out of sight, beside the screen.
      if (r.intersect(screen).empty() && inDrawer(b->gameObject())) continue;
      controls.push_back({&b->gameObject(), r});
    }
    for (size_t i = 0; i < controls.size(); ++i) {
      const Control& a = controls[i];
      EXPECT_LE(a.r.outside(screen), kTolerancePixels) << where << ": " << pathOf(*a.o) << " leaves the screen " << show(a.r);
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Control& b = controls[j];
        if (isBelow(*a.o, *b.o) || isBelow(*b.o, *a.o)) continue;
        EXPECT_FALSE(a.r.overlaps(b.r, kTolerancePixels))
            << where << ": " << pathOf(*a.o) << " " << show(a.r) << " overlaps " << pathOf(*b.o) << " " << show(b.r);
      }
    }

    // Strip entries stay between their strip's borders.
    std::vector<MenuSelector*> strips;
    page.getComponentsInChildren<MenuSelector>(strips);
    for (MenuSelector* strip : strips) {
      if (!strip->LeftBorder || !strip->RightBorder || !strip->ItemsFolder) continue;
      const float left = screenRect(strip->LeftBorder->position(), strip->LeftBorder->position()).x0;
      const float right = screenRect(strip->RightBorder->position(), strip->RightBorder->position()).x0;
      std::vector<Renderer*> drawn;
      strip->ItemsFolder->getComponentsInChildren<Renderer>(drawn);
      for (Renderer* r : drawn) {
        const Rect d = drawnRect(*r);
        if (d.empty()) continue;
        EXPECT_LE(std::max(left - d.x0, d.x1 - right), kTolerancePixels)
            << where << ": " << pathOf(r->gameObject()) << " is drawn outside its strip ("
            << fmt::format("{:.0f}..{:.0f} px, strip {:.0f}..{:.0f}", d.x0, d.x1, left, right) << ")";
      }
    }

    // Captions: on the screen, on their panel or button, big enough to read,
    // and no caption over another one (the coin counter's among them).
    std::vector<TextMesh*> captions;
    page.getComponentsInChildren<TextMesh>(captions);
    if (GameObject* counter = GameObject::find("Coin Display"))
      if (const CoinDisplay* coins = counter->getComponent<CoinDisplay>(); coins && coins->Body && coins->Body->activeInHierarchy())
        coins->Body->getComponentsInChildren<TextMesh>(captions);
    struct Shown {
      const TextMesh* t;
      Rect r;
    };
    std::vector<Shown> shown;
    for (TextMesh* t : captions) {
      if (t->text.empty() || !t->meshRenderer()) continue;
      t->refresh();
      const Rect d = drawnRect(*t->meshRenderer());
      if (d.empty()) continue;
      // A closed drawer keeps its action's caption beside the screen with it.
      if (d.intersect(screen).empty() && inDrawer(t->gameObject())) continue;
      const std::string what = where + ": " + pathOf(t->gameObject()) + " \"" + t->text.substr(0, 40) + "\"";
      for (const Shown& other : shown)
        EXPECT_FALSE(d.overlaps(other.r, kTolerancePixels))
            << what << " " << show(d) << " lies over " << pathOf(other.t->gameObject()) << " \"" << other.t->text.substr(0, 40)
            << "\" " << show(other.r);
      shown.push_back({t, d});
      EXPECT_LE(d.outside(screen), kTolerancePixels) << what << " leaves the screen " << show(d);
      const Font* font = t->activeFont();
      const float size = float(t->fontSize > 0 ? t->fontSize : (font ? font->fontSize() : Font::kDefaultSize));
      const float pixels = size * t->characterSize * 0.1f * std::fabs(t->transform().lossyScale().y) * ppu;
      EXPECT_GE(pixels, kMinCaptionPixels) << what << fmt::format(" is {:.1f} px", pixels);
      if (holdsBodyText(name))
        EXPECT_GE(pixels, bodyPixelsFor(Screen::width(), Screen::height())) << what << fmt::format(" is {:.1f} px", pixels);
      // On the nearest panel or button shape above it (a label under a round
      // button is not on it: its middle is below the shape).
      for (const Transform* p = t->transform().parent(); p && &p->gameObject() != &page; p = p->parent()) {
        const GameObject& holder = p->gameObject();
        if (!holder.getComponent<BorderedGUI>() && !(holder.getComponent<FastGUITextureC>() && holder.getComponent<Button>()))
          continue;
        const Renderer* shape = holder.getComponent<Renderer>();
        if (!shape) break;
        const Rect s = drawnRect(*shape);
        const float middle = (d.y0 + d.y1) / 2;
        if (middle < s.y0 || middle > s.y1) break;
        EXPECT_LE(d.outside(s), kTolerancePixels) << what << " " << show(d) << " runs off " << pathOf(holder) << " " << show(s);
        break;
      }
    }

    // Hints: on their plates, clear of every control, at body size.
    std::vector<HintPlate*> plates;
    page.getComponentsInChildren<HintPlate>(plates);
    for (HintPlate* h : plates) {
      const Renderer* plate = h->getComponent<Renderer>();
      if (!plate || !plate->enabled() || !h->Caption || h->Caption->text.empty()) continue;
      h->Fit();
      const Rect p = drawnRect(*plate);
      const std::string what = where + ": " + pathOf(h->gameObject());
      EXPECT_LE(p.outside(screen), kTolerancePixels) << what << " leaves the screen " << show(p);
      EXPECT_LE(drawnRect(*h->Caption->meshRenderer()).outside(p), kTolerancePixels) << what << " does not cover its text";
      for (const Control& c : controls)
        EXPECT_FALSE(p.overlaps(c.r, kTolerancePixels)) << what << " " << show(p) << " covers " << pathOf(*c.o) << " " << show(c.r);
      const TextMesh& t = *h->Caption;
      const float pixels = Font::kDefaultSize * t.characterSize * 0.1f * std::fabs(t.transform().lossyScale().y) * ppu;
      EXPECT_GE(pixels, bodyPixelsFor(Screen::width(), Screen::height())) << what << fmt::format(" text is {:.1f} px", pixels);
    }

    // Justified body text (the mail).
    std::vector<TextJustify*> bodies;
    page.getComponentsInChildren<TextJustify>(bodies);
    for (TextJustify* b : bodies) {
      if (b->text().empty()) continue;
      const float pixels = Font::kDefaultSize * b->size * 0.1f * std::fabs(b->transform().lossyScale().y) * ppu;
      EXPECT_GE(pixels, bodyPixelsFor(Screen::width(), Screen::height()))
          << where << ": " << pathOf(b->gameObject()) << fmt::format(" body text is {:.1f} px", pixels);
    }
  }

  void shoot(const std::string& name, const std::string& language, const ScreenSize& s) {
    if (shots_.empty() || (s.w == 1920 && !std::getenv("GLZ_LAYOUT_ALL_SIZES"))) return;
    RenderSystem::renderFrame();
    Graphics::writeScreenshot(fmt::format("{}/{}-{}-{}x{}-{}.png", shots_, name, language, s.w, s.h, tag_));
  }

  std::string shots_, tag_ = "now";
  GalleryMenu* studio_ = nullptr;
};

// Whether a comma-separated list in the environment variable names `name` (unset: every name).
bool chosen(const char* variable, const std::string& name) {
  const char* list = std::getenv(variable);
  if (!list || !*list) return true;
  return ("," + std::string(list) + ",").find("," + name + ",") != std::string::npos;
}

TEST_F(LayoutCheck, EveryPageAtEverySizeInTheLongestLanguages) {
  for (const char* language : kLanguages) {
    if (!chosen("GLZ_LAYOUT_LANGUAGES", language)) continue;
    TextManager::SelectLanguage(language);
    for (const ScreenSize& s : kSizes) {
      ASSERT_NO_FATAL_FAILURE(resize(s));
      for (const PageCase& c : kPages) {
        if (!chosen("GLZ_LAYOUT_PAGES", c.name)) continue;
        const std::string where = fmt::format("{} {}x{} {}", language, s.w, s.h, c.name);
        SCOPED_TRACE(where);
        ASSERT_NO_FATAL_FAILURE(open(c));
        if (Tutorial* guide = (menu->*c.page)->getComponent<Tutorial>()) {
          // The shaping guide's hints one at a time, as a new player meets them; the first stays for the picture.
          GameObject* hints[] = {guide->Tutorial3, guide->Tutorial2, guide->Tutorial1};
          for (GameObject* shown : hints) {
            for (GameObject* h : hints)
              if (h) h->setActive(h == shown);
            frames(1, kDt);
            checkPage((menu->*c.page)->gameObject(), c.name, where + " " + (shown ? shown->name() : "-"));
          }
        } else {
          checkPage((menu->*c.page)->gameObject(), c.name, where);
        }
        checkOrderCardClear((menu->*c.page)->gameObject(), where);
        shoot(c.name, language, s);
        if (c.restore) c.restore(*menu);
        if (std::string_view(c.name) == "shop") {
          // Once more with a category's goods on their shelf.
          const ShopPage* shop = (menu->*c.page)->gameObject().getComponentInChildren<ShopPage>();
          ASSERT_TRUE(shop && shop->SelektorKategori && shop->SelektorKategori->ItemsFolder);
          std::vector<MenuSelectorItem*> categories;
          shop->SelektorKategori->ItemsFolder->getComponentsInChildren<MenuSelectorItem>(categories);
          ASSERT_GT(categories.size(), 1u);
          shop->SelektorKategori->Tap(categories[1]);
          seconds(1.2f);
          checkPage((menu->*c.page)->gameObject(), c.name, where + " paints");
          shoot("shop_paints", language, s);
          menu->SwithTo(menu->MainMenuPage, Themes::NIC, false);  // the next visit opens the shop afresh
          settle();
        }
      }
    }
  }
}

// The photo studio, entered from the collection with a decorated pot: its
// control page as it opens, and the photo frame page that follows a photo.
TEST_F(LayoutCheck, StudioPagesAtEverySizeInTheLongestLanguages) {
  DzbanekSave pot;
  pot.save_id = 5;
  pot.glinka_id = 14;
  pot.ornament_id = 1003;  // a jug handle: the widest reach
  pot.height = 1;
  const float radii[7] = {1.2f, 2.3f, 2.3f, 1.6f, 0.9f, 0.7f, 1.3f};  // a tall wide-bellied vase
  for (int i = 0; i < 7; ++i) pot.Skale[size_t(i)] = {radii[i], 1, radii[i]};
  Prefs::SetString("Gallery Dzban", toXml(pot));
  Prefs::SetInt("Gallery Dzban ID", 5);
  Prefs::SetInt("Gallery Mode", 1);
  Prefs::SetInt("GalleryTutorial", 1);  // the guide's hand was seen
  ASSERT_TRUE(SceneManager::loadSceneNow("Galeria"));
  for (int i = 0; i < 120 && (!GalleryMenu::instance || GalleryMenu::instance->menu_state != MenuState::GalleryControl); ++i)
    frames(1, kDt);
  studio_ = GalleryMenu::instance;
  ASSERT_NE(studio_, nullptr);
  struct StudioPage {
    const char* name;
    MenuPage* GalleryMenu::*page;
  } const pages[] = {{"studio_control", &GalleryMenu::ControlPage}, {"studio_photo_frame", &GalleryMenu::PhotoFramePage}};
  for (const char* language : kLanguages) {
    if (!chosen("GLZ_LAYOUT_LANGUAGES", language)) continue;
    TextManager::SelectLanguage(language);
    for (const ScreenSize& s : kSizes) {
      ASSERT_NO_FATAL_FAILURE(resize(s));
      for (const StudioPage& p : pages) {
        if (!chosen("GLZ_LAYOUT_PAGES", p.name)) continue;
        const std::string where = fmt::format("{} {}x{} {}", language, s.w, s.h, p.name);
        SCOPED_TRACE(where);
        studio_->SwithTo(studio_->*p.page, false);
        for (int i = 0; i < 200 && (studio_->menu_is_being_switched || i < 2); ++i) frames(1, kDt);
        seconds(0.5f);
        checkPage((studio_->*p.page)->gameObject(), p.name, where);
        shoot(p.name, language, s);
      }
    }
  }
}

}  // namespace
}  // namespace glz::test
