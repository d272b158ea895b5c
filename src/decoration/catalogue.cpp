/*
 * Turns the scene's category and item objects into ordered lists, looks items up in them and
 * checks the authored data. Each list is filled on first use, so the lookups and the validation go
 * through categories() and items() rather than the fields, and work in whatever order the objects
 * wake. Authored lists may hold null references, which the lookups skip and validate() reports. On
 * waking, the catalogue logs each problem found but corrects nothing.
 */
#include "decoration/catalogue.h"

#include <map>
#include <set>

#include "platform/render/texture.h"
#include "decoration/materialy_ornament.h"

namespace glz {

GLZ_REGISTER(WzorekCategory, Component) {
  t.field("Kategoria", &WzorekCategory::Kategoria);
  t.field("Specjalna", &WzorekCategory::Specjalna);
  t.field("Icon", &WzorekCategory::Icon);
  t.field("NazwaKategori", &WzorekCategory::NazwaKategori);
  t.field("Lista", &WzorekCategory::Lista);
}

GLZ_REGISTER(Catalogue, Component) {
  t.field("Kategorie", &Catalogue::Kategorie);
}

const std::vector<Materialy*>& WzorekCategory::items() {
  // The flag is set before the scan, so a category without items is scanned once, and children
  // added afterwards are not picked up.
  if (!collected_) {
    collected_ = true;
    // A single authored entry is enough to keep the children out; the two sources are never
    // merged. Children without a Materialy are passed over, so a scanned list holds no nulls.
    if (Lista.empty())
      for (Transform* child : transform().children())
        if (auto* m = child->gameObject().getComponent<Materialy>()) Lista.push_back(m);
  }
  return Lista;
}

const std::vector<WzorekCategory*>& Catalogue::categories() {
  if (!collected_) {
    collected_ = true;
    if (Kategorie.empty())
      for (Transform* child : transform().children())
        if (auto* c = child->gameObject().getComponent<WzorekCategory>()) Kategorie.push_back(c);
  }
  return Kategorie;
}

// A linear walk over the lists, with no index to keep in step when ids or lists change.
Materialy* Catalogue::getItemByID(int id) {
  for (WzorekCategory* c : categories()) {
    if (!c) continue;
    for (Materialy* m : c->items())
      if (m && m->id == id) return m;
  }
  return nullptr;
}

// Walks in the same order as getItemByID, so both settle on the same listing. The answer is the
// listing category's value, not the item's own Kategoria field.
ShopCategory Catalogue::getFamilyByID(int id) {
  for (WzorekCategory* c : categories()) {
    if (!c) continue;
    for (Materialy* m : c->items())
      if (m && m->id == id) return c->Kategoria;
  }
  // An unknown id looks just like a paint here; a caller that must tell them apart has to ask
  // getItemByID for null.
  return ShopCategory::Farby;
}

// There is no early return: a later match overwrites an earlier one, which is what makes the last
// record win.
WzorekCategory* Catalogue::findCategory(ShopCategory value) {
  WzorekCategory* found = nullptr;
  for (WzorekCategory* c : categories())
    if (c && c->Kategoria == value) found = c;
  return found;
}

// Duplicates are recognised by object, not by id, so two objects sharing an id both stay in the
// result. The set only filters; the vector keeps the order.
std::vector<Materialy*> Catalogue::allItems() {
  std::vector<Materialy*> out;
  std::set<const Materialy*> seen;
  for (WzorekCategory* c : categories()) {
    if (!c) continue;
    for (Materialy* m : c->items())
      if (m && seen.insert(m).second) out.push_back(m);
  }
  return out;
}

std::vector<std::string> Catalogue::validate() {
  std::vector<std::string> problems;
  auto problem = [&](std::string text) { problems.push_back(std::move(text)); };

  const auto& cats = categories();
  if (cats.empty()) {
    problem("the catalogue has no categories");
    return problems;
  }
  // A null last entry is passed over here because the loop below reports it.
  if (cats.back() && !isPatternFamily(cats.back()->Kategoria) && cats.back()->Kategoria != ShopCategory::All)
    problem("the last category (the general pattern category) is " +
            std::string(shopCategoryName(cats.back()->Kategoria)) + ", not a pattern category");

  // Where each item object is listed last: the inventory stamps that category on it.
  std::map<const Materialy*, ShopCategory> listedIn;
  std::map<int, const Materialy*> byId;
  for (WzorekCategory* c : cats) {
    if (!c) {
      problem("a category reference is empty");
      continue;
    }
    const std::string where = "category '" + c->gameObject().name() + "'";
    if (!isItemCategory(c->Kategoria))
      problem(where + " has the value " + std::string(shopCategoryName(c->Kategoria)) + ", which holds no items");
    if (c->NazwaKategori.empty()) problem(where + " has no name text id");
    if (c->Icon.empty()) problem(where + " has no icon");
    for (Materialy* m : c->items()) {
      if (!m) {
        problem(where + " lists an empty item reference");
        continue;
      }
      listedIn[m] = c->Kategoria;
      // emplace keeps the first object met for an id, while listedIn is overwritten by each later
      // listing. One object listed in two categories is therefore no id clash, but two objects
      // with one id are.
      auto [it, fresh] = byId.emplace(m->id, m);
      if (!fresh && it->second != m)
        problem("id " + std::to_string(m->id) + " is used by both '" + it->second->gameObject().name() + "' and '" +
                m->gameObject().name() + "'");
    }
  }

  // A second pass, because an item's last listing is known only once every category has been read.
  // An item listed under Farby and later under Ornaments is checked once, as a handle shape.
  for (Materialy* m : allItems()) {
    const ShopCategory c = listedIn[m];
    const std::string where = "item " + std::to_string(m->id) + " '" + m->gameObject().name() + "'";
    if (m->Kategoria != c)
      problem(where + " says it is " + std::string(shopCategoryName(m->Kategoria)) + " but is listed in " +
              std::string(shopCategoryName(c)));
    if (m->Cena < 0) problem(where + " has a negative price");
    if (m->IkonaSklepowaName.empty()) problem(where + " has no icon");
    if (c == ShopCategory::Glinki) {
      if (m->TeksturaName.empty()) problem(where + " (clay) has no unfired surface");
      if (m->TeksturaBurnedName.empty()) problem(where + " (clay) has no fired surface");
      // burnedPath and bumpPath clamp the same variant index to their own lists. With 3 surfaces
      // and 2 bump maps, variant 2 would pair surface 2 with bump map 1.
      if (m->TeksturaBump.size() != m->TeksturaBurnedName.size())
        problem(where + " (clay) has " + std::to_string(m->TeksturaBurnedName.size()) + " fired surfaces but " +
                std::to_string(m->TeksturaBump.size()) + " bump maps");
      if (m->Shines < 0) problem(where + " (clay) has a negative shininess");
    } else if (c == ShopCategory::Farby) {
      if (!m->Farba) problem(where + " (paint) is not marked Farba");
      if (m->TeksturaName.empty()) problem(where + " (paint) has no swatch");
    } else if (c == ShopCategory::Ornaments) {
      if (m->id < kPlainOrnamentId) problem(where + " (handle shape) has an id below " + std::to_string(kPlainOrnamentId));
      if (!m->ornament()) problem(where + " (handle shape) carries no Materialy_Ornament");
    } else if (isPatternFamily(c) || c == ShopCategory::All) {
      if (m->Farba) problem(where + " (pattern) is marked Farba");
      if (m->TeksturaName.empty()) problem(where + " (pattern) has no picture");
      if (m->Height < 1 || m->Height > 32) problem(where + " (pattern) covers " + std::to_string(m->Height) + " strips");
      // Written as a negated comparison so that NaN is reported along with zero and negative
      // values.
      if (!(m->TilingX > 0)) problem(where + " (pattern) has TilingX " + std::to_string(m->TilingX));
    }
  }

  struct Needed {
    int id;
    const char* what;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    bool (*ok)(ShopCategory);
  };
  const Needed needed[] = {
      {kDefaultGlinaId, "the clay of a new pot", [](ShopCategory c) { return c == ShopCategory::Glinki; }},
      {kEmptyPatternId, "the empty pattern", [](ShopCategory c) { return isPatternFamily(c) || c == ShopCategory::All; }},
      {kPlainOrnamentId, "the plain body", [](ShopCategory c) { return c == ShopCategory::Ornaments; }},
  };
  // For an id used twice this tests the object met first, under the category that lists that
  // object last.
  for (const Needed& n : needed) {
    auto it = byId.find(n.id);
    if (it == byId.end()) problem("id " + std::to_string(n.id) + " (" + n.what + ") is missing");
    else if (!n.ok(listedIn[it->second]))
      problem("id " + std::to_string(n.id) + " (" + n.what + ") is listed in " +
              std::string(shopCategoryName(listedIn[it->second])));
  }
  return problems;
}

// Validation also collects the categories and their items, so both are filled once this returns.
void Catalogue::awake() {
  for (const std::string& p : validate()) Log::error("Catalogue: " + p);
}

// Loads the whole texture to learn its size.
std::optional<std::pair<int, int>> pictureSize(const std::string& path) {
  if (path.empty()) return std::nullopt;
  auto tex = Resources::load<Texture2D>(path);
  if (!tex) return std::nullopt;
  return std::make_pair(tex->width(), tex->height());
}

}  // namespace glz
