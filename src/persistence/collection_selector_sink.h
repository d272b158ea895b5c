#pragma once
// The calls the game-state store makes on the item selector when it lists the
// collection. The selector (MenuSelector) implements them; each collection
// entry fetches its own thumbnail through SaveGame::GetExternalPNG.
namespace glz {

class CollectionSelectorSink {
public:
  // Removes every entry (and the pictures they hold).
  virtual void ClearSelector() = 0;
  // Appends an entry for the collection pot in slot `save_id`.
  virtual void AddCollectionItem(int save_id) = 0;

protected:
  CollectionSelectorSink() = default;
  virtual ~CollectionSelectorSink() = default;
};

}  // namespace glz
