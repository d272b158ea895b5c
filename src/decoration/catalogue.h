#pragma once
// The catalogue as scene objects: a root object with a `Catalogue`, one child
// per category carrying a `WzorekCategory`, and the category's items
// (`Materialy`) as that child's children, in display order. The authored
// catalogue is the prefab "catalogue/catalogue" (assets/prefabs/catalogue/).
//
//   Catalogue
//     Glinki          WzorekCategory {Kategoria: "Glinki", Specjalna: true, ...}
//       Terracotta    Materialy {id: 11, ...}
//     ...
//     Wzorki          WzorekCategory {Kategoria: "All"}   <- the general pattern category, last
//       Empty         Materialy {id: 200, ...}
//
// The inventory takes its categories from here; the gallery and print shop
// scenes instantiate the same prefab to rebuild pots.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "decoration/materialy.h"
#include "persistence/catalogue_category.h"
#include "platform/core/engine.h"

namespace glz {

// One category of the catalogue: its value, whether it is special (clays,
// paints, handle shapes: never among the pattern categories), its shop icon
// (a picture name under "_brushes/"), the text id of its name, and its items.
class WzorekCategory : public Component {
  GLZ_COMPONENT(WzorekCategory)
public:
  ShopCategory Kategoria = ShopCategory::None;
  bool Specjalna = false;
  std::string Icon;
  std::string NazwaKategori;
  // Authored references, or — when none are authored — the items on the
  // object's children, in order.
  std::vector<Materialy*> Lista;

  const std::vector<Materialy*>& items();
  std::string iconPath() const { return Materialy::brushPath(Icon); }

  void awake() override { items(); }

private:
  bool collected_ = false;
};

class Catalogue : public Component {
  GLZ_COMPONENT(Catalogue)
public:
  // Authored references, or — when none are authored — the categories on the
  // object's children, in order. The last one is the general pattern category.
  std::vector<WzorekCategory*> Kategorie;

  const std::vector<WzorekCategory*>& categories();

  // First item in catalogue order with this id; null when there is none.
  Materialy* getItemByID(int id);
  // Category of the first category listing the id; Farby when none does.
  ShopCategory getFamilyByID(int id);
  // Last category record with this value (a catalogue may list one twice).
  WzorekCategory* findCategory(ShopCategory c);
  // Every item once, in catalogue order.
  std::vector<Materialy*> allItems();

  // What is wrong with the authored catalogue, one line each; empty when it
  // is sound. Logged as errors when the catalogue wakes.
  std::vector<std::string> validate();

  void awake() override;

private:
  bool collected_ = false;
};

// Width and height of a picture resource; empty when it cannot be loaded.
std::optional<std::pair<int, int>> pictureSize(const std::string& path);

}  // namespace glz
