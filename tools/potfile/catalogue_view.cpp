/*
 * Opens the game's catalogue prefab and answers questions about its items by id. load() has to
 * succeed first: until then item() gives null and describe() an empty text.
 */
#include "decoration/catalogue.h"
#include "decoration/materialy.h"
#include "platform/core/engine.h"
#include "potfile.h"

namespace glz::potfile {

bool CatalogueView::load() {
  // A failed load leaves catalogue_ null, so a later call tries again; after a success the same
  // component is kept.
  if (catalogue_) return true;
  GameObject* root = Prefabs::instantiate("catalogue/catalogue");
  if (!root) return false;
  catalogue_ = root->getComponent<Catalogue>();
  return catalogue_ != nullptr;
}

Materialy* CatalogueView::item(int id) const { return catalogue_ ? catalogue_->getItemByID(id) : nullptr; }

std::string CatalogueView::kindOf(const Materialy& item) {
  if (item.isClay()) return "clay";
  if (item.isPaint()) return "paint";
  if (item.isOrnament()) return "pot shape";
  if (item.isPattern()) return "pattern";
  return "item";
}

std::string CatalogueView::nameOf(const Materialy& item) { return item.gameObject().name(); }

std::string CatalogueView::describe(int id) const {
  if (!catalogue_) return "";
  const Materialy* m = item(id);
  if (!m) return "not in the catalogue";
  return nameOf(*m) + " (" + kindOf(*m) + ")";
}

}  // namespace glz::potfile
