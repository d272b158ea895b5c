#pragma once
// MenuSelector: the horizontal, finger-scrolled strip of tappable entries the
// decorating pages, the shop and the collection use. Each entry is a
// MenuSelectorItem made from the strip's item template (a prefab) and laid out
// at equal spacing inside a moving folder. The strip owns the scrolling (drag,
// inertia, springing back at the ends, a delayed glide-in when its page
// arrives), tells taps from drags, and dispatches a tap by the entry's
// SelectorButtonMode. Entries animate themselves: dimmed while unaffordable,
// highlighted while selected, shrinking away when sold or removed, gliding to
// a new slot when entries before them go.
//
// The item template's root object carries the MenuSelectorItem, a renderer
// whose material has "_Color", "_Blend" and "_MainTex" (shader
// "Glazely/SelectorItem") and a collider on the entry layer (11). The strip's
// own object carries a collider covering the strip: drags and the start of
// taps are measured on it.
//
// Motion is eased by fixed fractions per frame; only the drag speed and the
// coasting after a drag use the frame time.
#include <memory>
#include <string>
#include <vector>

#include "persistence/catalogue_category.h"
#include "persistence/collection_selector_sink.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace glz {

class Camera;
class Collider;
class Material;
class Materialy;
class MenuSelector;
class Renderer;
class TextMesh;
class TextSettings;

// What a tap on an entry means.
enum class SelectorButtonMode : int32_t {
  SelectMaterial = 0,          // a catalogue item the player owns: hand it to the pot controller
  SelectShopCategory = 1,      // a shop category: list its goods
  SelectShopItem = 2,          // an item for sale: choose it for buying, if affordable
  CollectionItem = 3,          // a saved pot: swap it onto the wheel
  SelectMaterialCategory = 4,  // a pattern category while decorating: refill the patterns
  SelectGlinka = 5,            // reserved: a tap does nothing
  OfferItem = 6,               // an item for sale on a decorating strip: offer to buy it there
};

// The layer entries' colliders sit on, and the tap ray's mask.
inline constexpr int kSelectorEntryLayer = 11;
inline constexpr int kSelectorEntryMask = 1 << kSelectorEntryLayer;  // 2048

class MenuSelectorItem : public Component {
  GLZ_COMPONENT(MenuSelectorItem)
public:
  Materialy* material = nullptr;  // catalogue item shown (material and shop entries)
  SelectorButtonMode ButtonMode = SelectorButtonMode::SelectMaterial;
  TextMesh* Podpis = nullptr;     // the caption
  ShopCategory category = ShopCategory::None;
  int save_id = 0;
  std::string orginal_podpis;     // the template's caption: the price format of shop entries
  bool sold = false;
  bool selected = false;
  bool unselected = false;
  Color SelectColor = Color::white();
  Color FocusColor = Color::white();
  Color DeselectColor = Color::white();
  float selection_blend = 0;
  float disabled_blend = 1;
  int selector_id = 0;
  MenuSelector* my_selector = nullptr;
  int local_kapucha = 0;
  bool permanent_disabled = false;
  // Dimmed while the balance cannot pay for an unowned item (the shop's
  // goods); an offer on a decorating strip stays clear, its price on it.
  bool DimWhenPoor = true;
  // The icon's alpha while the balance cannot pay for the item (or it is
  // disabled): dimmed, yet still readable beside what can be bought.
  float DimmedAlpha = 0.2f;
  // Look of the highlight: "_Blend" alpha is selection_blend x BlendStrength
  // (the shader mixes the picture toward the blend colour), and an optional
  // glow renderer behind the icon takes selection_blend as its alpha.
  float BlendStrength = 1;
  Renderer* Highlight = nullptr;

  ShopCategory Category() const { return category; }
  void Category(ShopCategory c) { category = c; }
  int saveID() const { return save_id; }
  void saveID(int id) { save_id = id; }

  // Shows a catalogue item; an unowned item the last known balance cannot pay
  // for is dimmed at once.
  void setMaterial(Materialy* m);
  // Caption = the template's caption with the price as argument {0}.
  void setCena(int cena);
  void setName(const std::string& name);
  void setSelector(MenuSelector* selector) { my_selector = selector; }
  // The slot; with update_position the entry jumps there (x = itemWidth x id).
  void setSelectorID(int id, bool update_position);
  Materialy* getZnaczek() const { return material; }
  bool isSold() const { return sold; }
  void Select();
  void Unselect();
  void FocusText(bool focus);
  // Shows a sale (Inventory::BuySelectedItem has stored the purchase and
  // taken the coins): the entry shrinks away and the ones after it close up.
  void Sold();
  // The same removal, for an entry that leaves for another reason (a
  // sold-out category, a pot gone from the collection). Once per entry.
  void DeleteItem();
  void onKapuchaChanged(int kapucha) { local_kapucha = kapucha; }

  // The picture on the icon ("_MainTex").
  void setIcon(std::shared_ptr<Texture> texture);
  Material* iconMaterial() const { return material_; }
  // The caption's TextSettings: the entry's own, else the caption's.
  TextSettings* captionSettings() const;

  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

private:
  void setCaptionColor(const Color& c);
  void writeColor(float alpha);
  void writeBlend(float alpha);
  void remove();

  Material* material_ = nullptr;
  Connection<int> kapuchaListener_;
  float writtenColorAlpha_ = -1;
  float writtenBlendAlpha_ = -1;
  float writtenGlowAlpha_ = -1;
};

class MenuSelector : public Component, public CollectionSelectorSink {
  GLZ_COMPONENT(MenuSelector)
public:
  MenuSelector();
  ~MenuSelector() override;
  // Whether a strip still exists (entries outlive theirs while they shrink away).
  static bool isLive(const MenuSelector* selector);

  // ---- designer values ----
  GameObject* ItemsFolder = nullptr;  // parent of every entry; moved to scroll
  std::string ItemPrefab;             // item template (prefab path)
  // Template of an item for sale shown on a decorating strip (its price on
  // it); empty: ItemPrefab.
  std::string OfferPrefab;
  Transform* LeftBorder = nullptr;    // visible edges of the strip
  Transform* RightBorder = nullptr;
  float itemWidth = 0.7f;             // spacing of entry centres, world units
  // The camera taps are measured through; none: the menu's interface camera.
  Camera* GUICamera = nullptr;

  // ---- state ----
  float panelWidth = 0;
  float totalItemsWidth = 0;
  float selector_x = 0;
  float selector_x_target = 0;
  float orginal_x = 0;
  float orginal_z = 0;
  Vector3 selector_position{0, 0, 0};
  std::vector<MenuSelectorItem*> itemsy_selectora;  // listed entries, in slot order
  bool grabbed = false;
  bool activated = false;
  Vector3 grab_point{0, 0, 0};
  Vector3 grab_start_point{0, 0, 0};
  MenuSelectorItem* prev_selection = nullptr;
  float selected_memory_pos = 0;
  std::vector<std::shared_ptr<Texture2D>> textury_do_wywalenia;  // thumbnails made for pot entries
  bool delay_block = false;
  float velocity = 0;

  // A release within this distance of where the press began is a tap.
  static constexpr float kTapDistance = 0.1f;

  // ---- filling ----
  // Each returns the new entry, or null when the template could not be made.
  MenuSelectorItem* AddSelectorItem(Materialy* item);
  MenuSelectorItem* AddShopSelectorItem(Materialy* item);
  // An item the player can buy, among the owned ones of a decorating strip:
  // OfferPrefab's entry with the price, in mode OfferItem.
  MenuSelectorItem* AddOfferSelectorItem(Materialy* item);
  MenuSelectorItem* AddSelectorCategory(ShopCategory category, const std::string& name);
  MenuSelectorItem* AddShopSelectorCategory(std::shared_ptr<Texture> tekstura, ShopCategory category,
                                            const std::string& name);
  void AddCollectionItem(int id) override;
  void ClearSelector() override;

  // ---- selection ----
  void manualSelectCollectionItem(int id);
  void SelectCollectionItem(MenuSelectorItem* item);
  void ManualItemSelect(int material_id);
  MenuSelectorItem* getSelection() const { return prev_selection; }
  // save_id of the selected entry; -1 when nothing is selected.
  int getSelectionID() const { return prev_selection ? prev_selection->save_id : -1; }

  // ---- removal ----
  void RemoveMe(MenuSelectorItem* item);
  void ReDoIds();
  bool isLastItem() const;
  // Entries that left the list and are still shrinking away.
  const std::vector<MenuSelectorItem*>& leavingEntries() const { return leaving_; }

  // ---- timed calls and page messages ----
  void Reactivate() { activated = true; }
  void UnlockSlider() { delay_block = false; }
  void onWylot();
  void onWylotEnd();
  void onWlotStart();
  void onWlotEnd();

  // The camera taps go through: GUICamera, else the menu's interface camera.
  Camera* tapCamera() const;
  // Handles a tap on an entry as if the finger had lifted on it.
  void Tap(MenuSelectorItem* item);
  // An entry is being destroyed (called by the entry).
  void entryGone(MenuSelectorItem* item);

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

private:
  MenuSelectorItem* addEntry();
  MenuSelectorItem* addEntry(const std::string& prefab);
  void select(MenuSelectorItem* item);
  void boundsStep(float dt);
  bool hitStrip(const Camera* camera, const Vector2& screen, Vector3& point) const;
  void placeFolder();
  // Entries draw only between the borders: those scrolled past an edge are cut there.
  void clipEntries();
  void destroyEntries();

  Collider* collider_ = nullptr;
  bool started_ = false;
  std::vector<MenuSelectorItem*> leaving_;
  std::vector<Renderer*> drawn_;  // reused by clipEntries
};

}  // namespace glz
