#pragma once
// SaveGame: the one owner of the player's persisted progress — coins, progress
// counters, mail and quest state, tutorial and sound settings, and the
// collection of finished pots (slot ids, pot texts, thumbnails). Every value
// lives in the preferences store under a fixed key and is reached through the
// accessors below; nothing else in the game spells these keys.
//
// Integer and text properties read with their default when the key is absent
// and write the value unchanged: `SaveGame::TutorialState()` reads,
// `SaveGame::TutorialState(3)` writes.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/collection_selector_sink.h"
#include "persistence/pot_record.h"
#include "persistence/thumbnail.h"
#include "platform/core/engine.h"

namespace glz {

// One persisted game-state key, for the key documentation and for tests.
// Integer keys carry getInt (and setInt unless the value has its own way of
// changing, like the coins); text keys carry getText and setText.
struct GameStateKey {
  std::string_view accessor;
  std::string_view key;
  bool text = false;
  int defaultValue = 0;  // texts default to the empty text
  int (*getInt)() = nullptr;
  void (*setInt)(int) = nullptr;
  std::string (*getText)() = nullptr;
  void (*setText)(std::string_view) = nullptr;
  // A key per catalogue item: the key text followed by the item's id in
  // decimal ("ItemKupiony320"); getItem reads it, setItem sets it.
  int (*getItem)(int id) = nullptr;
  void (*setItem)(int id) = nullptr;
  // The range an integer is held to when it is read (a stored value outside
  // reads as the nearest bound).
  int low = 0;
  int high = 0;
};

class SaveGame : public Component, public Manager<SaveGame> {
  GLZ_COMPONENT(SaveGame)
public:
  // Registers as the instance (a second one logs and takes over), rebuilds
  // SaveIDs from the store and applies the start rules.
  SaveGame();

  // Collection slot to load on the next pot swap; -1 = none (the working pot).
  int sheduled_for_load_id = 0;
  // Capacity of the collection (scene value): no new pot while this many are stored.
  int MaxDzbaneksNo = 2;
  // Slot ids of the collection pots, in the order they were stored.
  std::vector<int> SaveIDs;

  // Raised after the sound setting changes.
  static inline Signal<> onSoundONOFF;
  // Raised after the volume setting changes.
  static inline Signal<> onSoundVolume;
  // Raised after every coin change, with the new balance.
  static inline Signal<int> onKapuchaChanged;

  // ---- coins ----
  static int getKapucha();
  // Adds `change` (negative to spend). The balance never goes below 0 and
  // saturates instead of overflowing; above 9999 the "KVX_H04" achievement is
  // submitted (when an achievement facade exists); then onKapuchaChanged.
  static void changeKapucha(int change);

  // ---- slots and stage ----
  static int getSaveID();  // next free slot id
  static void setSaveID(int id);
  static int getCreateState();  // 0 none, 1 shaping, 2 painting (fired)
  static void setCreateState(int state);
  static int getLastEditedSaveID();
  static void setLastEditedSaveID(int id);
  // Slot id of the pot shown in the gallery (travels with "Gallery Dzban").
  static int GalleryDzbanID();
  static void GalleryDzbanID(int id);

  // ---- counters, mail, quests, settings ----
  static int SentDzbaneksNo();
  static void SentDzbaneksNo(int v);
  static int SoldDzbaneksNo();
  static void SoldDzbaneksNo(int v);
  static int PublishedDzbaneksNo();
  static void PublishedDzbaneksNo(int v);
  static int TotalDzbaneksNo();
  static void TotalDzbaneksNo(int v);
  static int MaxMail();
  static void MaxMail(int v);
  static int ReadedMail();
  static void ReadedMail(int v);
  static int FirstEmail();
  static void FirstEmail(int v);
  static int ReplyEmail();
  static void ReplyEmail(int v);
  static int isMailReplied();
  static void isMailReplied(int v);
  static int FarbyNo();
  static void FarbyNo(int v);
  static int WzorkiNo();
  static void WzorkiNo(int v);
  static int OrnamentsNo();
  static void OrnamentsNo(int v);
  static int SelectedBrushCategory();
  static void SelectedBrushCategory(int v);
  static int TutorialState();
  static void TutorialState(int v);
  static int QuestID();
  static void QuestID(int v);
  static int QuestCachedID();
  static void QuestCachedID(int v);
  static std::string QuestCachedMail();
  static void QuestCachedMail(std::string_view v);
  static std::string QuestCachedPot();
  static void QuestCachedPot(std::string_view v);
  static int QuestNewLoaded();
  static void QuestNewLoaded(int v);
  static int QuestNewReply();
  static void QuestNewReply(int v);
  static int QuestActiveID();
  static void QuestActiveID(int v);
  static std::string QuestActiveMail();
  static void QuestActiveMail(std::string_view v);
  static std::string QuestActivePot();
  static void QuestActivePot(std::string_view v);
  static int QuestActiveCompleted();
  static void QuestActiveCompleted(int v);
  static int QuestReplyLos();
  static void QuestReplyLos(int v);
  static int QuestReward();
  static void QuestReward(int v);
  static int DeleteEnabled();
  static void DeleteEnabled(int v);
  // 1 while the working pot is one put back after a crash and not yet saved
  // by a clean step (pause, quit, kiln, collection): crashing again with it
  // starts the next run with a new pot.
  static int RestoredAfterCrash();
  static void RestoredAfterCrash(int v);
  static int SoundONOFF();
  // Stores the setting, then raises onSoundONOFF.
  static void SoundONOFF(int v);
  // The volume of the music and every sound, 0..100 (100 on a fresh
  // install; a stored value outside is read as the nearest bound); the
  // setter stores it, then raises onSoundVolume. The sound switch still
  // mutes at any volume.
  static int SoundVolume();
  static void SoundVolume(int v);

  // ---- catalogue items bought ----
  // "ItemKupiony" + the item's id (decimal) = 1 once the player has bought
  // it (Inventory::BuySelectedItem); nothing ever clears it.
  static std::string itemKupionyKey(int id);
  static bool isItemBought(int id);
  static void setItemBought(int id);

  // Every key above, in the order of the documentation.
  static std::span<const GameStateKey> keyTable();

  // ---- collection ----
  int getSavedDzbaneksNo() const { return int(SaveIDs.size()); }
  // The newest collection slot, or -1 when the collection is empty.
  int getLastCollectionID() const { return SaveIDs.empty() ? -1 : SaveIDs.back(); }

  // Stores the working pot in a new collection slot: gives the record a new
  // guid_name and its slot id, has the pot controller save it, copies the
  // text to "Dzban" + id, deletes "TempDzban", sets the creation stage to 0
  // and flushes the store. Returns the slot id, or -1 when there was no
  // working pot to store (nothing is changed then). A slot whose key still
  // holds a pot is never written over; it is skipped.
  int SaveDzbanek();
  // Deletes the pot in slot `saveID`, its thumbnail, and its SaveIDs entry.
  void DeleteDzbanek(int saveID);
  // Clears the selector and adds one entry per stored pot, in SaveIDs order;
  // the last one becomes sheduled_for_load_id. Slots whose key is gone are
  // dropped from SaveIDs.
  void FillCollectionSelector(CollectionSelectorSink& selector);
  // Puts the pot of sheduled_for_load_id on the wheel, copies its text to
  // "Gallery Dzban" with its id, lets the order preview refresh, and clears
  // the schedule. With nothing scheduled (-1) the working pot is loaded.
  void LoadCollectionDzban();

  // ---- files ----
  // The data folder followed by "/".
  static std::string GetMasterPath();
  // "Dzban" + slot id: the thumbnail name to pass to GetExternalPNG.
  static std::string thumbnailName(int saveID);
  // The picture file_name + ".png" from the data folder; a blank 256 x 256
  // picture when it is missing ("File: <path> not found!") or unreadable.
  static ThumbnailImage GetExternalPNG(std::string_view file_name);
  // Collection slots whose picture file is missing, lowest first: a pot is
  // stored before the studio takes its photo, so a game stopped in between
  // leaves one (the studio re-renders them at the next start).
  static std::vector<int> SlotsWithoutPicture();

  // ---- pot texts ----
  static void SetObject(std::string_view name, const DzbanekSave* value);
  static void SetObject(std::string_view name, const DzbanekSave& value) { SetObject(name, &value); }
  static std::optional<DzbanekSave> GetObject(std::string_view name);

  // Flushes the store when the application quits.
  void onApplicationQuit() override;

private:
  void rebuildSaveIDs();
  void dropSlot(int saveID);
};

}  // namespace glz
