/*
 * Runs a horizontal strip of selectable entries that slides under the finger. The Add methods
 * instantiate entries from a prefab and append them to itemsy_selectora; lateUpdate eases
 * selector_x towards selector_x_target, moves the folder, clips what is drawn and then turns the
 * pointer into drags or taps. Tap acts by the entry's ButtonMode and passes the choice to the pot,
 * inventory or wheel port. The page messages bracket this: onWlotStart slides the strip in,
 * onWlotEnd lets it take input, onWylot slides it out and onWylotEnd destroys its entries.
 */
#include "widgets/selector/menu_selector.h"

#include <algorithm>
#include <cstring>

#include "controls/buttons/commons.h"
#include "controls/confirm_dialog.h"
#include "controls/menu_controller_port.h"
#include "controls/selector_ports.h"
#include "controls/sound_cues.h"
#include "decoration/materialy.h"
#include "persistence/save_game.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/text/text_mesh.h"
#include "text/text_manager.h"
#include "text/text_settings.h"

namespace glz {

GLZ_REGISTER(MenuSelector, Component) {
  t.field("ItemsFolder", &MenuSelector::ItemsFolder);
  t.field("ItemPrefab", &MenuSelector::ItemPrefab);
  t.field("OfferPrefab", &MenuSelector::OfferPrefab);
  t.field("LeftBorder", &MenuSelector::LeftBorder);
  t.field("RightBorder", &MenuSelector::RightBorder);
  t.field("itemWidth", &MenuSelector::itemWidth);
  t.field("GUICamera", &MenuSelector::GUICamera);
  // "Reactivate" and "UnlockSlider" are also passed as strings to invoke in this file, so a rename
  // has to cover both places.
  t.method("Reactivate", &MenuSelector::Reactivate);
  t.method("UnlockSlider", &MenuSelector::UnlockSlider);
  t.method("onWylot", &MenuSelector::onWylot);
  t.method("onWylotEnd", &MenuSelector::onWylotEnd);
  t.method("onWlotStart", &MenuSelector::onWlotStart);
  t.method("onWlotEnd", &MenuSelector::onWlotEnd);
  t.method("ClearSelector", &MenuSelector::ClearSelector);
  t.method("AddCollectionItem", &MenuSelector::AddCollectionItem);
  t.method("manualSelectCollectionItem", &MenuSelector::manualSelectCollectionItem);
  t.method("ManualItemSelect", &MenuSelector::ManualItemSelect);
  t.method("ReDoIds", &MenuSelector::ReDoIds);
}

namespace {
// A function-local static is built on first use, so a selector constructed during static
// initialisation still finds the list ready.
std::vector<const MenuSelector*>& liveSelectors() {
  static std::vector<const MenuSelector*> live;
  return live;
}
}  // namespace

MenuSelector::MenuSelector() { liveSelectors().push_back(this); }

MenuSelector::~MenuSelector() {
  auto& live = liveSelectors();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Compares addresses without dereferencing, so a pointer to a selector that has since been
// destroyed may be passed.
bool MenuSelector::isLive(const MenuSelector* selector) {
  const auto& live = liveSelectors();
  return selector && std::find(live.begin(), live.end(), selector) != live.end();
}

void MenuSelector::awake() {
  selector_position = Vector3(0);
  collider_ = getComponent<Collider>();
}

void MenuSelector::start() {
  started_ = true;
  panelWidth = 0;
  // placeFolder measures from these two coordinates, so they must be read before the strip first
  // moves the folder.
  if (ItemsFolder) {
    orginal_x = ItemsFolder->transform().localPosition().x;
    orginal_z = ItemsFolder->transform().localPosition().z;
  }
  grabbed = false;
  activated = false;
  selected_memory_pos = 0;
}

void MenuSelector::onDestroy() {
  // Entries shrinking away may outlive the strip; they must not call back.
  for (MenuSelectorItem* e : itemsy_selectora) e->my_selector = nullptr;
  for (MenuSelectorItem* e : leaving_) e->my_selector = nullptr;
  itemsy_selectora.clear();
  leaving_.clear();
  prev_selection = nullptr;
}

// The camera set on the component wins, then the game menu's, then the common one. hitStrip copes
// with a null result.
Camera* MenuSelector::tapCamera() const {
  if (GUICamera) return GUICamera;
  if (MenuControllerPort* menu = MenuControllerPort::get(MenuControllerKind::GameMenu))
    if (Camera* c = menu->menuGUICamera()) return c;
  return Commons::guiCamera();
}

// ---- filling -------------------------------------------------------------------

MenuSelectorItem* MenuSelector::addEntry() { return addEntry(ItemPrefab); }

// The entry is not in the strip yet: callers fill it in and then pass it to appendEntry. Null
// means the template was missing or unusable, and nothing is left in the scene.
MenuSelectorItem* MenuSelector::addEntry(const std::string& prefab) {
  Transform* parent = ItemsFolder ? &ItemsFolder->transform() : &transform();
  GameObject* o = Prefabs::instantiate(prefab, parent);
  if (!o) {
    Log::error("MenuSelector " + gameObject().name() + ": no item template '" + prefab + "'");
    return nullptr;
  }
  MenuSelectorItem* e = o->getComponent<MenuSelectorItem>();
  if (!e) {
    Log::error("MenuSelector " + gameObject().name() + ": item template '" + prefab +
               "' has no MenuSelectorItem");
    GameObject::destroy(o);
    return nullptr;
  }
  o->transform().setLocalPosition({0, 0, 0});
  return e;
}

namespace {
void appendEntry(MenuSelector& s, MenuSelectorItem* e) {
  e->setSelector(&s);
  // The id is the list size before the push, so the first entry gets 0 and the id equals the index
  // until something is removed.
  e->setSelectorID(int(s.itemsy_selectora.size()), true);
  s.itemsy_selectora.push_back(e);
}

void localisedCaption(MenuSelectorItem& e, const std::string& id) {
  if (TextSettings* ts = e.captionSettings()) {
    // The caption follows later language switches by its id.
    ts->setNewTextID(id);
  }
  // An id with no text shows itself as the caption.
  e.setName(TextManager::GetStringByID(id).value_or(id));
}
}  // namespace

MenuSelectorItem* MenuSelector::AddSelectorItem(Materialy* item) {
  if (!item) return nullptr;
  MenuSelectorItem* e = addEntry();
  if (!e) return nullptr;
  e->setMaterial(item);
  e->setIcon(Resources::load<Texture2D>(item->iconPath()));
  appendEntry(*this, e);
  return e;
}

MenuSelectorItem* MenuSelector::AddShopSelectorItem(Materialy* item) {
  MenuSelectorItem* e = AddSelectorItem(item);
  // e is non-null only when item was, so item needs no check of its own here.
  if (e) e->setCena(item->Cena);
  return e;
}

MenuSelectorItem* MenuSelector::AddOfferSelectorItem(Materialy* item) {
  if (!item) return nullptr;
  // Falls back to the ordinary entry template when no offer template is set; the mode below makes
  // it an offer either way.
  MenuSelectorItem* e = addEntry(OfferPrefab.empty() ? ItemPrefab : OfferPrefab);
  if (!e) return nullptr;
  e->ButtonMode = SelectorButtonMode::OfferItem;
  e->setMaterial(item);
  e->setIcon(Resources::load<Texture2D>(item->iconPath()));
  e->setCena(item->Cena);
  appendEntry(*this, e);
  return e;
}

MenuSelectorItem* MenuSelector::AddSelectorCategory(ShopCategory category, const std::string& name) {
  MenuSelectorItem* e = addEntry();
  if (!e) return nullptr;
  e->category = category;
  localisedCaption(*e, name);
  appendEntry(*this, e);
  // Until the pattern list is first filled nothing is stored; it will show
  // every category then, so that entry is the one lit.
  int stored = SaveGame::SelectedBrushCategory();
  if (stored == 0) stored = int(ShopCategory::All);
  // Lit through select so that prev_selection knows this entry and the next choice can unlight it.
  if (int(category) == stored) select(e);
  else e->Unselect();
  return e;
}

// Unlike AddSelectorCategory, this does not consult the stored category and lights nothing itself.
MenuSelectorItem* MenuSelector::AddShopSelectorCategory(std::shared_ptr<Texture> tekstura, ShopCategory category,
                                                        const std::string& name) {
  MenuSelectorItem* e = addEntry();
  if (!e) return nullptr;
  e->category = category;
  e->setIcon(std::move(tekstura));
  localisedCaption(*e, name);
  appendEntry(*this, e);
  return e;
}

void MenuSelector::AddCollectionItem(int id) {
  MenuSelectorItem* e = addEntry();
  if (!e) return;
  e->save_id = id;
  e->ButtonMode = SelectorButtonMode::CollectionItem;
  const ThumbnailImage image = SaveGame::GetExternalPNG(SaveGame::thumbnailName(id));
  auto texture = std::make_shared<Texture2D>(image.width, image.height);
  // Thumbnails are stored top row first; textures start at the bottom row.
  const size_t row = size_t(image.width) * 4;
  // With a height of 4, texture row 0 is copied from source row 3 and row 3 from source row 0. A
  // row is width times four bytes.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(texture->data() + size_t(y) * row, image.rgba.data() + size_t(image.height - 1 - y) * row, row);
  texture->setWrapMode(TextureWrapMode::Clamp);
  texture->apply(false);
  e->setIcon(texture);
  appendEntry(*this, e);
  // Held here as well as by the entry, until ClearSelector drops the list.
  textury_do_wywalenia.push_back(std::move(texture));
}

void MenuSelector::destroyEntries() {
  for (auto* list : {&itemsy_selectora, &leaving_})
    for (MenuSelectorItem* e : *list) {
      // Cut the link before destroying: an entry calling entryGone from its teardown would erase
      // from the list this loop is walking.
      e->my_selector = nullptr;
      GameObject::destroy(&e->gameObject());
    }
  itemsy_selectora.clear();
  leaving_.clear();
  prev_selection = nullptr;
}

void MenuSelector::ClearSelector() {
  // The pot is told that nothing is chosen while the entries still exist; the thumbnails are let
  // go only after the entries using them have been destroyed.
  if (auto* pot = SelectorPotPort::current()) pot->onSelectorButton(nullptr);
  destroyEntries();
  textury_do_wywalenia.clear();
  if (auto* pot = SelectorPotPort::current()) pot->ClearMemory();
}

// ---- selection -----------------------------------------------------------------

void MenuSelector::select(MenuSelectorItem* item) {
  // Choosing the lit entry again skips the unlighting, so it does not go off and on.
  if (prev_selection && prev_selection != item) prev_selection->Unselect();
  item->Select();
  prev_selection = item;
}

void MenuSelector::SelectCollectionItem(MenuSelectorItem* item) {
  if (!item) return;
  if (prev_selection) prev_selection->Unselect();
  item->Select();
  prev_selection = item;
  // The strip's offset is the negative of the entry's position: an entry at x 6 gives -6, which
  // puts it at the left end of the panel. onWlotStart slides to this value unless onWylot has
  // overwritten it first.
  selected_memory_pos = -item->transform().localPosition().x;
  if (auto* inventory = SelectorInventoryPort::current()) inventory->SetCollectionItem(item);
}

void MenuSelector::manualSelectCollectionItem(int id) {
  if (itemsy_selectora.empty()) return;
  // The first entry stands in when no entry has this id, for example after its pot was deleted.
  MenuSelectorItem* found = itemsy_selectora.front();
  for (MenuSelectorItem* e : itemsy_selectora)
    if (e->save_id == id) {
      found = e;
      break;
    }
  SelectCollectionItem(found);
}

void MenuSelector::ManualItemSelect(int material_id) {
  // Only marks entries: no port is called from here and the strip does not slide. Entries without
  // a material are passed over.
  for (MenuSelectorItem* e : itemsy_selectora)
    if (e->material && e->material->id == material_id) {
      e->Select();
      prev_selection = e;
    }
}

// ---- removal -------------------------------------------------------------------

void MenuSelector::RemoveMe(MenuSelectorItem* item) {
  auto it = std::find(itemsy_selectora.begin(), itemsy_selectora.end(), item);
  // An entry already leaving is no longer in this list, so a second call cannot put it into
  // leaving_ twice.
  if (it == itemsy_selectora.end()) return;
  itemsy_selectora.erase(it);
  // The strip's width stops counting it at once, but destroyEntries and onDestroy can still reach
  // it while it shrinks away.
  leaving_.push_back(item);
}

void MenuSelector::ReDoIds() {
  int id = 0;
  // Sold entries keep their old id and use up no number: with the middle one of three sold, the
  // other two become 0 and 1.
  for (MenuSelectorItem* e : itemsy_selectora)
    if (!e->sold) e->setSelectorID(id++, false);
}

bool MenuSelector::isLastItem() const {
  // Also true for an empty strip.
  return std::all_of(itemsy_selectora.begin(), itemsy_selectora.end(),
                     [](const MenuSelectorItem* e) { return e->sold; });
}

// Drops every pointer the strip holds to the entry, whichever list it is in; a kept one would
// dangle in the next select or clear.
void MenuSelector::entryGone(MenuSelectorItem* item) {
  itemsy_selectora.erase(std::remove(itemsy_selectora.begin(), itemsy_selectora.end(), item), itemsy_selectora.end());
  leaving_.erase(std::remove(leaving_.begin(), leaving_.end(), item), leaving_.end());
  if (prev_selection == item) prev_selection = nullptr;
}

// ---- page messages -------------------------------------------------------------

void MenuSelector::onWylot() {
  // Remember the position before the target changes, so that onWlotStart can return to it. With
  // activated off, lateUpdate stops short of boundsStep, which would otherwise pull the target of
  // 15 back to 0.
  selected_memory_pos = selector_x;
  selector_x_target = 15;
  activated = false;
}

void MenuSelector::onWylotEnd() { ClearSelector(); }

void MenuSelector::onWlotStart() {
  // While this is set lateUpdate leaves selector_x alone, so the strip waits at its starting
  // offset before it slides in.
  delay_block = true;
  selector_x = 50;
  selector_x_target = selected_memory_pos;
  if (ItemsFolder) {
    Vector3 p = ItemsFolder->transform().localPosition();
    p.x = orginal_x + 50;
    // Moved right away, so the folder does not wait for the next lateUpdate to leave its old
    // place.
    ItemsFolder->transform().setLocalPosition(p);
  }
  invoke("UnlockSlider", 0.5f);
}

void MenuSelector::onWlotEnd() { activated = true; }

// ---- taps ----------------------------------------------------------------------

void MenuSelector::Tap(MenuSelectorItem* e) {
  // An entry on its way out (bought, deleted) or of another strip is not ours to pick.
  if (!e || e->sold || e->my_selector != this) return;
  // Raised before the mode is looked at, so a tap that changes nothing, such as on an item too
  // dear to buy, still sounds.
  SoundCues::raise(SoundCue::Tap);
  switch (e->ButtonMode) {
    case SelectorButtonMode::SelectMaterial:
      select(e);
      if (auto* pot = SelectorPotPort::current()) pot->onSelectorButton(e->material);
      break;
    case SelectorButtonMode::SelectShopCategory:
      if (e == prev_selection) break;
      select(e);
      if (auto* inventory = SelectorInventoryPort::current()) inventory->SelectCategory(e);
      break;
    case SelectorButtonMode::SelectShopItem:
      // A balance equal to the price is enough: 50 buys an item costing 50.
      if (!e->material || SaveGame::getKapucha() < e->material->Cena) break;
      select(e);
      if (auto* inventory = SelectorInventoryPort::current()) inventory->SetItemToBuy(e);
      break;
    case SelectorButtonMode::CollectionItem:
      // Tapping the pot already chosen must not start the swap and the load again.
      if (e == prev_selection) break;
      SelectCollectionItem(e);
      if (auto* wheel = SelectorWheelPort::current()) wheel->PodmienDzbanekKolekcja();
      if (SaveGame::instance) SaveGame::instance->sheduled_for_load_id = e->save_id;
      SaveGame::setLastEditedSaveID(e->save_id);
      // No second pot while the wheel swaps this one in.
      activated = false;
      invoke("Reactivate", 1.0f);
      break;
    case SelectorButtonMode::SelectMaterialCategory:
      Resources::releaseUnused();
      if (e == prev_selection) break;
      select(e);
      // A Dummy category is lit but neither stored nor used to refill the patterns.
      if (e->category != ShopCategory::Dummy) {
        // Stored before the refill; AddSelectorCategory reads the same value to decide which entry
        // to light.
        SaveGame::SelectedBrushCategory(int(e->category));
        if (auto* inventory = SelectorInventoryPort::current()) inventory->FillWzorkiSelector();
      }
      break;
    case SelectorButtonMode::SelectGlinka:
      break;
    case SelectorButtonMode::OfferItem:
      // The choice stays with what the pot wears until the purchase is made
      // (the question names the price).
      if (e->material)
        if (auto* inventory = SelectorInventoryPort::current()) inventory->OfferItem(e);
      break;
  }
}

// ---- the strip's frame ---------------------------------------------------------

bool MenuSelector::hitStrip(const Camera* camera, const Vector2& screen, Vector3& point) const {
  if (!camera || !collider_) return false;
  RaycastHit hit;
  // Tests this strip's own collider alone, so the entries in front of it do not block the ray.
  // point is written only on a hit.
  if (!collider_->Raycast(camera->screenPointToRay(screen), hit, kInfiniteDistance)) return false;
  point = hit.point;
  return true;
}

void MenuSelector::placeFolder() {
  // Puts the first cell half an item in from the left edge. With orginal_x 0, selector_x 0, a
  // panel 10 wide and items 2 wide, x is -4, the middle of the cell from -5 to -3.
  const Vector3 p{orginal_x + selector_x - panelWidth * 0.5f + itemWidth * 0.5f, 0, orginal_z};
  // The folder's real position is compared too, because onWlotStart moves it without updating
  // selector_position.
  if (p == selector_position && ItemsFolder && ItemsFolder->transform().localPosition() == p) return;
  selector_position = p;
  if (ItemsFolder) ItemsFolder->transform().setLocalPosition(p);
}

void MenuSelector::clipEntries() {
  if (!ItemsFolder || !LeftBorder || !RightBorder) return;
  // Only the strip's width is bounded; captions below the pictures stay whole.
  constexpr float kOpen = 1e4f;
  const float left = std::min(LeftBorder->position().x, RightBorder->position().x);
  const float right = std::max(LeftBorder->position().x, RightBorder->position().x);
  // Collected afresh on each call, since entries come and go and an old renderer pointer could
  // outlive its object.
  drawn_.clear();
  ItemsFolder->getComponentsInChildren<Renderer>(drawn_, true);
  for (Renderer* r : drawn_) r->setClip({left, -kOpen}, {right, kOpen});
}

// Keeps the target between panelWidth - totalItemsWidth and 0. With a panel of 10 and items
// totalling 20 the range is -10 to 0, so a target of -12 goes to -11.8, a tenth of the way back,
// on each call. Inside the range the strip glides on, losing a tenth of its speed each time. Items
// narrower than the panel come to rest at 0.
void MenuSelector::boundsStep(float dt) {
  if (itemsy_selectora.empty()) return;
  totalItemsWidth = itemWidth * float(itemsy_selectora.size());
  if (selector_x_target >= 0) {
    velocity = 0;
    selector_x_target = Lerp(selector_x_target, 0, 0.1f);
  } else if (totalItemsWidth + selector_x_target < panelWidth) {
    velocity = 0;
    selector_x_target = Lerp(selector_x_target, panelWidth - totalItemsWidth, 0.1f);
  } else if (!grabbed) {
    selector_x_target += velocity * dt;
    velocity *= 0.9f;
  }
}

void MenuSelector::lateUpdate() {
  if (LeftBorder && RightBorder) panelWidth = RightBorder->position().x - LeftBorder->position().x;
  // Covers 15% of the remaining distance per frame. This and the placing below run before the
  // activated check, so the slides in and out move while input is off.
  if (!delay_block) selector_x = Lerp(selector_x, selector_x_target, 0.15f);
  placeFolder();
  clipEntries();
  // A question over the page (a purchase offered from this strip) takes the finger.
  if (ConfirmDialog::isOpen()) grabbed = false;
  if (!activated || ConfirmDialog::isOpen()) return;

  const float dt = Time::deltaTime();
  const Camera* camera = tapCamera();
  const Vector2 pointer = Input::mousePosition();
  Vector3 point;

  if (Input::getMouseButtonDown(0) && hitStrip(camera, pointer, point)) {
    grabbed = true;
    // grab_point follows the finger during a drag, while grab_start_point stays put to tell a tap
    // from a drag.
    grab_point = grab_start_point = point;
  }
  if (Input::getMouseButtonUp(0)) {
    // Only a press that began on this strip can end in a tap on it.
    const bool pressedHere = grabbed;
    grabbed = false;
    // The distance is from press to release, not the path between: a drag that comes back to its
    // start still counts as a tap.
    if (pressedHere && hitStrip(camera, pointer, point) && glm::distance(point, grab_start_point) < kTapDistance) {
      RaycastHit hit;
      // The mask limits this ray to entries, so the strip's own collider cannot take the hit. Tap
      // ignores the null from an object that is no entry.
      if (Physics::Raycast(camera->screenPointToRay(pointer), hit, kInfiniteDistance, kSelectorEntryMask))
        if (hit.collider) Tap(hit.collider->gameObject().getComponent<MenuSelectorItem>());
    }
  }
  if (!Input::getMouseButton(0)) {
    boundsStep(dt);
  } else if (grabbed && hitStrip(camera, pointer, point)) {
    // On the frame of the press both points are equal, so dx is 0 and any earlier glide stops.
    // Later, a move of 0.5 in 0.02 s gives a velocity of 25, which boundsStep carries on after
    // release.
    const float dx = point.x - grab_point.x;
    velocity = dt > 0 ? dx / dt : 0;
    // The drag itself has no limit; boundsStep draws the strip back once the button is up.
    selector_x_target += dx;
    grab_point = point;
  }
}

}  // namespace glz
