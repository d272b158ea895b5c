#include "persistence/save_game.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>

#include "persistence/achievement_port.h"
#include "persistence/guid.h"
#include "persistence/order_preview_port.h"
#include "persistence/pot_controller_port.h"
#include "persistence/pot_keys.h"
#include "persistence/record_store.h"
#include "platform/files/files.h"
#include "platform/store/prefs.h"

namespace glz {

GLZ_REGISTER(SaveGame, Component) {
  t.field("MaxDzbaneksNo", &SaveGame::MaxDzbaneksNo);
  t.method("SaveDzbanek", &SaveGame::SaveDzbanek);
  t.method("LoadCollectionDzban", &SaveGame::LoadCollectionDzban);
}

namespace {

// The stored texts are part of the player's data: never change them.
constexpr std::string_view kKapucha = "Kapucha";
constexpr std::string_view kSaveID = "SaveID";
constexpr std::string_view kCreateState = "CreateState";
constexpr std::string_view kLastSaveID = "LastSaveID";
constexpr std::string_view kGalleryDzbanID = "Gallery Dzban ID";
constexpr std::string_view kSoundONOFF = "SoundONOFF";
constexpr std::string_view kSoundVolume = "SoundVolume";
constexpr std::string_view kItemKupiony = "ItemKupiony";

constexpr int kRichBalance = 9999;           // above this, "KVX_H04"
constexpr int kTutorialDoneBalance = 10;     // above this at start, the tutorial counts as done
constexpr int kTutorialDone = 3;
// Slot ids run 0..kLastSlotId, so the next-free counter (id + 1) always fits.
constexpr int kLastSlotId = INT_MAX - 1;

// A stored integer held to its range: the store may have been written by an
// older build, another tool or a damaged disk. A value outside is read as the
// nearest bound and logged once for each value found (getters run every frame).
int readHeld(std::string_view key, int fallback, int low, int high) {
  const int stored = Prefs::GetInt(key, fallback);
  if (stored >= low && stored <= high) return stored;
  static std::vector<std::pair<std::string, int>> told;
  const auto seen = std::find_if(told.begin(), told.end(), [&](const auto& t) { return t.first == key; });
  if (seen == told.end() || seen->second != stored) {
    if (seen == told.end()) told.emplace_back(std::string(key), stored); else seen->second = stored;
    Log::warning(fmt::format("Stored \"{}\" = {} is outside {}..{}; read as {}", key, stored, low, high,
                             std::clamp(stored, low, high)));
  }
  return std::clamp(stored, low, high);
}

// The slot id of a collection key ("Dzban" + decimal id, no leading zeros),
// or -1 for any other key that shares the prefix.
int slotOfKey(std::string_view key) {
  const std::string_view digits = key.substr(pot_keys::kCollectionPrefix.size());
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return -1;
  int id = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (ec != std::errc() || end != digits.data() + digits.size() || id < 0 || id > kLastSlotId) return -1;
  return id;
}

}  // namespace

// ---- coins, slots, stage ----------------------------------------------------

int SaveGame::getKapucha() { return readHeld(kKapucha, 0, 0, INT_MAX); }

void SaveGame::changeKapucha(int change) {
  // Summed wide, so a large reward cannot wrap the balance round to negative
  // (which the clamp would then turn into 0 coins).
  const long long sum = (long long)getKapucha() + change;
  // With 5 coins and a change of -8 the sum is -3 and the balance becomes 0; a sum above INT_MAX
  // stops at INT_MAX.
  const int balance = int(std::clamp<long long>(sum, 0, INT_MAX));
  // Stored before the achievement and the signal, so a listener that calls getKapucha() already
  // sees the new balance.
  Prefs::SetInt(kKapucha, balance);
  // Tested on the resulting balance, not on the crossing, so a further change that stays above
  // 9999 submits again.
  if (balance > kRichBalance) {
    if (AchievementPort* achievements = AchievementPort::current()) achievements->SubmitAchievement("KVX_H04");
  }
  onKapuchaChanged.emit(balance);
}

int SaveGame::getSaveID() { return readHeld(kSaveID, 0, 0, INT_MAX); }
void SaveGame::setSaveID(int id) { Prefs::SetInt(kSaveID, id); }
int SaveGame::getCreateState() { return readHeld(kCreateState, 0, 0, 2); }
void SaveGame::setCreateState(int state) { Prefs::SetInt(kCreateState, state); }
int SaveGame::getLastEditedSaveID() { return readHeld(kLastSaveID, 0, 0, kLastSlotId); }
void SaveGame::setLastEditedSaveID(int id) { Prefs::SetInt(kLastSaveID, id); }
int SaveGame::GalleryDzbanID() { return readHeld(kGalleryDzbanID, 0, 0, kLastSlotId); }
void SaveGame::GalleryDzbanID(int id) { Prefs::SetInt(kGalleryDzbanID, id); }

int SaveGame::SoundONOFF() { return readHeld(kSoundONOFF, 1, 0, 1); }
void SaveGame::SoundONOFF(int v) {
  Prefs::SetInt(kSoundONOFF, v);
  onSoundONOFF.emit();
}

int SaveGame::SoundVolume() { return readHeld(kSoundVolume, 100, 0, 100); }
void SaveGame::SoundVolume(int v) {
  Prefs::SetInt(kSoundVolume, v);
  onSoundVolume.emit();
}

std::string SaveGame::itemKupionyKey(int id) { return std::string(kItemKupiony) + std::to_string(id); }
bool SaveGame::isItemBought(int id) { return Prefs::GetInt(itemKupionyKey(id), 0) == 1; }
void SaveGame::setItemBought(int id) { Prefs::SetInt(itemKupionyKey(id), 1); }

// ---- plain properties ------------------------------------------------------

// Each property's key and default, written once: the accessors and the key
// table are both made from this list.
#define GLZ_PLAIN_PROPERTIES(INT, TEXT)                                   \
  INT(SentDzbaneksNo, "sent_dzbanek_no", 0, 0, INT_MAX)                   \
  INT(SoldDzbaneksNo, "sold_dzbanek_no", 0, 0, INT_MAX)                   \
  INT(PublishedDzbaneksNo, "published_dzbanek_no", 0, 0, INT_MAX)         \
  INT(TotalDzbaneksNo, "total_dzbanek_no", 0, 0, INT_MAX)                 \
  INT(MaxMail, "max_mail", 0, 0, INT_MAX)                                 \
  INT(ReadedMail, "readed_mail", 0, -1, INT_MAX)                          \
  INT(FirstEmail, "first_time_email", 0, 0, 1)                            \
  INT(ReplyEmail, "reply_email", 0, 0, 1)                                 \
  INT(isMailReplied, "is_replied", 0, -1, 1)                              \
  INT(FarbyNo, "FarbyNo", 0, 0, INT_MAX)                                  \
  INT(WzorkiNo, "WzorkiNo", 0, 0, INT_MAX)                                \
  INT(OrnamentsNo, "OrnamentsNo", 0, 0, INT_MAX)                          \
  INT(SelectedBrushCategory, "SelectedBrushCategory", 0, 0, INT_MAX)      \
  INT(TutorialState, "TutorialState", 0, 0, INT_MAX)                      \
  INT(QuestID, "QuestID", 1, 0, INT_MAX)                                  \
  INT(QuestCachedID, "QuestCachedID", 0, -1, INT_MAX)                     \
  TEXT(QuestCachedMail, "QuestCachedMail")                                \
  TEXT(QuestCachedPot, pot_keys::kQuestCachedPot)                         \
  INT(QuestNewLoaded, "QuestNewLoaded", 0, 0, 1)                          \
  INT(QuestNewReply, "QuestNewReply", 0, 0, 1)                            \
  INT(QuestActiveID, "QuestActiveID", 0, -1, INT_MAX)                     \
  TEXT(QuestActiveMail, "QuestActiveMail")                                \
  TEXT(QuestActivePot, pot_keys::kQuestActivePot)                         \
  INT(QuestActiveCompleted, "QuestActiveCompleted", 0, 0, 2)              \
  INT(QuestReplyLos, "QuestReplyLos", 0, 0, INT_MAX)                      \
  INT(QuestReward, "QuestReward", 0, 0, INT_MAX)                          \
  INT(DeleteEnabled, "DeleteEnabled", 0, 0, 1)                            \
  INT(RestoredAfterCrash, "RestoredAfterCrash", 0, 0, 1)

#define GLZ_INT_PROPERTY(Name, Key, Default, Min, Max)                                    \
  int SaveGame::Name() { return readHeld(Key, Default, Min, Max); }                      \
  void SaveGame::Name(int v) { Prefs::SetInt(Key, v); }
#define GLZ_TEXT_PROPERTY(Name, Key)                                  \
  std::string SaveGame::Name() { return Prefs::GetString(Key, ""); } \
  void SaveGame::Name(std::string_view v) { Prefs::SetString(Key, v); }

GLZ_PLAIN_PROPERTIES(GLZ_INT_PROPERTY, GLZ_TEXT_PROPERTY)

#undef GLZ_INT_PROPERTY
#undef GLZ_TEXT_PROPERTY

std::span<const GameStateKey> SaveGame::keyTable() {
  using IntGet = int (*)();
  using IntSet = void (*)(int);
  using TextGet = std::string (*)();
  using TextSet = void (*)(std::string_view);
#define GLZ_INT_ROW(Name, Key, Default, Min, Max)                                                          \
  GameStateKey{#Name, Key, false, Default, IntGet(&SaveGame::Name), IntSet(&SaveGame::Name), nullptr, nullptr, \
               nullptr, nullptr, Min, Max},
#define GLZ_TEXT_ROW(Name, Key) \
  GameStateKey{#Name, Key, true, 0, nullptr, nullptr, TextGet(&SaveGame::Name), TextSet(&SaveGame::Name)},
  static const GameStateKey table[] = {
      {"getKapucha, changeKapucha", kKapucha, false, 0, &SaveGame::getKapucha, nullptr, nullptr, nullptr, nullptr,
       nullptr, 0, INT_MAX},
      {"getSaveID, setSaveID", kSaveID, false, 0, &SaveGame::getSaveID, &SaveGame::setSaveID, nullptr, nullptr,
       nullptr, nullptr, 0, INT_MAX},
      {"getCreateState, setCreateState", kCreateState, false, 0, &SaveGame::getCreateState,
       &SaveGame::setCreateState, nullptr, nullptr, nullptr, nullptr, 0, 2},
      {"getLastEditedSaveID, setLastEditedSaveID", kLastSaveID, false, 0, &SaveGame::getLastEditedSaveID,
       &SaveGame::setLastEditedSaveID, nullptr, nullptr, nullptr, nullptr, 0, kLastSlotId},
      GLZ_PLAIN_PROPERTIES(GLZ_INT_ROW, GLZ_TEXT_ROW)
      {"SoundONOFF", kSoundONOFF, false, 1, IntGet(&SaveGame::SoundONOFF), IntSet(&SaveGame::SoundONOFF), nullptr,
       nullptr, nullptr, nullptr, 0, 1},
      {"GalleryDzbanID", kGalleryDzbanID, false, 0, IntGet(&SaveGame::GalleryDzbanID),
       IntSet(&SaveGame::GalleryDzbanID), nullptr, nullptr, nullptr, nullptr, 0, kLastSlotId},
      {"isItemBought, setItemBought", kItemKupiony, false, 0, nullptr, nullptr, nullptr, nullptr,
       [](int id) { return Prefs::GetInt(itemKupionyKey(id), 0); }, &SaveGame::setItemBought},
  };
#undef GLZ_INT_ROW
#undef GLZ_TEXT_ROW
#undef GLZ_PLAIN_PROPERTIES
  return table;
}

// ---- start -------------------------------------------------------------------

SaveGame::SaveGame() {
  rebuildSaveIDs();
  // Runs on each construction, and strictly above 10: a balance of exactly 10 leaves the tutorial
  // state as stored.
  if (getKapucha() > kTutorialDoneBalance) TutorialState(kTutorialDone);
}

void SaveGame::rebuildSaveIDs() {
  // The keys that exist, not every number below the counter: a counter near
  // the top of its range must not cost billions of look-ups.
  SaveIDs.clear();
  const int next = getSaveID();
  for (const std::string& key : Prefs::KeysWithPrefix(pot_keys::kCollectionPrefix)) {
    const int id = slotOfKey(key);
    if (id >= 0 && id < next) SaveIDs.push_back(id);
  }
  std::sort(SaveIDs.begin(), SaveIDs.end());
}

// ---- collection ----------------------------------------------------------------

void SaveGame::dropSlot(int saveID) {
  // An id that is not listed is no error; the list stays as it is.
  const auto it = std::find(SaveIDs.begin(), SaveIDs.end(), saveID);
  if (it != SaveIDs.end()) SaveIDs.erase(it);
}

int SaveGame::SaveDzbanek() {
  PotControllerPort* pot = PotControllerPort::current();
  DzbanekSave* record = pot ? pot->getSave() : nullptr;
  if (!record) {
    Log::error("SaveDzbanek: there is no working pot to store in the collection");
    return -1;
  }

  // The next free slot. If the counter has fallen behind a stored pot (it
  // was reset or lost while pots remained), that pot keeps its slot and
  // stays in the collection; the new one goes past it.
  int n = getSaveID();
  while (n <= kLastSlotId && Prefs::HasKey(pot_keys::collectionKey(n))) {
    Log::warning(fmt::format("SaveDzbanek: slot {} already holds a pot; it is kept and the new pot goes further", n));
    if (std::find(SaveIDs.begin(), SaveIDs.end(), n) == SaveIDs.end()) SaveIDs.push_back(n);
    ++n;
  }
  if (n > kLastSlotId) {
    // The ids have run out (only a damaged or edited counter gets here): the
    // lowest free id is used again rather than letting the counter wrap.
    n = 0;
    while (Prefs::HasKey(pot_keys::collectionKey(n))) ++n;
    Log::warning(fmt::format("SaveDzbanek: slot ids are used up; the pot goes into the free slot {}", n));
  }

  record->guid_name = newGuidName();
  record->save_id = n;
  pot->Save();
  const std::string text = Prefs::GetString(pot_keys::kTempDzban, "");
  if (text.empty()) {
    Log::error("SaveDzbanek: the working pot was not written to \"TempDzban\"; nothing was stored");
    return -1;
  }

  // A picture left in this slot by an earlier pot (a store that was cleared
  // while the data folder kept its files) must not become this pot's photo.
  const std::string thumbnail = thumbnailName(n) + ".png";
  if (Files::remove(thumbnail))
    Log::info(fmt::format("SaveDzbanek: removed the old picture \"{}\" of an earlier pot in slot {}", thumbnail, n));

  Prefs::SetString(pot_keys::collectionKey(n), text);
  SaveIDs.push_back(n);
  if (n + 1 > getSaveID()) setSaveID(n + 1);
  Prefs::DeleteKey(pot_keys::kTempDzban);
  setCreateState(0);
  Prefs::Save();
  return n;
}

// The counter is not lowered, so a deleted slot leaves a gap: after deleting 1 from {0, 1, 2} the
// next pot still goes to slot 3.
void SaveGame::DeleteDzbanek(int saveID) {
  Prefs::DeleteKey(pot_keys::collectionKey(saveID));
  Files::remove(thumbnailName(saveID) + ".png");  // a missing picture is fine
  dropSlot(saveID);
}

void SaveGame::FillCollectionSelector(CollectionSelectorSink& selector) {
  selector.ClearSelector();
  // Survivors are gathered separately because SaveIDs must not shrink while it is being walked.
  // With SaveIDs {0, 1, 3} and the key of 1 gone, the selector gets 0 and 3, SaveIDs becomes {0,
  // 3} and 3 is scheduled. If no pot is left, the scheduled id keeps its earlier value.
  std::vector<int> kept;
  kept.reserve(SaveIDs.size());
  for (const int id : SaveIDs) {
    if (!Prefs::HasKey(pot_keys::collectionKey(id))) continue;  // not part of the collection any more
    kept.push_back(id);
    selector.AddCollectionItem(id);
    sheduled_for_load_id = id;
  }
  SaveIDs = std::move(kept);
}

void SaveGame::LoadCollectionDzban() {
  PotControllerPort* pot = PotControllerPort::current();
  const int id = sheduled_for_load_id;
  if (id < 0) {
    // Nothing scheduled means the working pot: loading "Dzban-1" would put an
    // empty pot on the wheel in its place.
    if (pot) pot->Load(pot_keys::kTempDzban);
    return;
  }
  // The schedule is not cleared on this path, so a later call with a controller present can still
  // load the pot.
  if (!pot) {
    Log::error(fmt::format("LoadCollectionDzban: no pot controller to load collection pot {}", id));
    return;
  }

  const std::string key = pot_keys::collectionKey(id);
  pot->Reset(true);
  pot->Load(key);
  // Asked after the load because loading can delete the key; an answer taken earlier could send an
  // empty text to the gallery.
  if (Prefs::HasKey(key)) {
    Prefs::SetString(pot_keys::kGalleryDzban, Prefs::GetString(key, ""));
    GalleryDzbanID(id);
  } else {
    // Missing, or unreadable and moved out of the store by the load: the
    // slot is no longer part of the collection, and the gallery keeps the
    // pot it had rather than an empty text.
    Log::warning(fmt::format("LoadCollectionDzban: collection pot {} is not in the store; dropped from the collection", id));
    dropSlot(id);
  }
  // Comes after the gallery text and id are written, and runs even when the pot was missing.
  if (OrderPreviewPort* preview = OrderPreviewPort::current()) preview->UpdatePhoto();
  // From here on a call without a new schedule takes the working-pot branch above.
  sheduled_for_load_id = -1;
}

// ---- files ---------------------------------------------------------------------

std::string SaveGame::GetMasterPath() { return DataFolder::path().string() + "/"; }

std::vector<int> SaveGame::SlotsWithoutPicture() {
  std::vector<int> missing;
  const int next = getSaveID();
  for (const std::string& key : Prefs::KeysWithPrefix(pot_keys::kCollectionPrefix)) {
    const int id = slotOfKey(key);
    if (id >= 0 && id < next && !Files::exists(thumbnailName(id) + ".png")) missing.push_back(id);
  }
  std::sort(missing.begin(), missing.end());
  return missing;
}

// The same spelling as the slot's store key, without the extension. GetExternalPNG adds ".png"
// itself, while the Files::remove calls above have to add it.
std::string SaveGame::thumbnailName(int saveID) { return pot_keys::collectionKey(saveID); }

ThumbnailImage SaveGame::GetExternalPNG(std::string_view file_name) {
  // Starts as the blank picture, so each early return below hands that back without further work.
  ThumbnailImage picture;
  const std::string file = std::string(file_name) + ".png";
  // Used for log messages only; the Files calls take the name relative to the data folder.
  const std::string path = GetMasterPath() + file;
  if (!Files::exists(file)) {
    Log::info("File: " + path + " not found!");
    return picture;
  }
  const std::optional<std::vector<std::uint8_t>> bytes = Files::readBytes(file);
  if (!bytes) {
    Log::warning(fmt::format("Picture \"{}\" could not be read; showing a blank picture", path));
    return picture;
  }
  std::string error;
  // A failed decode does not touch the picture, so the blank one is still what gets returned.
  if (!decodePng(*bytes, picture, error))
    Log::warning(fmt::format("Picture \"{}\" is not a readable PNG ({}); showing a blank picture", path, error));
  return picture;
}

// ---- pot texts -------------------------------------------------------------------

void SaveGame::SetObject(std::string_view name, const DzbanekSave* value) { ::glz::SetObject(name, value); }

// The leading ::glz:: is required: a plain GetObject would find this member first and call itself
// without end.
std::optional<DzbanekSave> SaveGame::GetObject(std::string_view name) { return ::glz::GetObject(name); }

void SaveGame::onApplicationQuit() { Prefs::Save(); }

}  // namespace glz
