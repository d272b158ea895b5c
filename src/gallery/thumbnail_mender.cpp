/*
 * Redraws missing pot pictures one by one, remembering in Prefs which pot is in hand in case the
 * game stops. slotsToMend() settles what an earlier run left behind and picks the slots, request()
 * parks them in file-level state that outlasts the scene change, and start() hands them to the
 * mend() routine. That routine ends by loading the workshop.
 */
#include "gallery/thumbnail_mender.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "gallery/gallery_loader.h"
#include "gallery/gallery_menu.h"
#include "persistence/pot_keys.h"
#include "persistence/save_game.h"
#include "platform/store/prefs.h"

namespace glz {

GLZ_REGISTER(ThumbnailMender, Component) {
  t.field("PotLoader", &ThumbnailMender::PotLoader);
  t.field("Menu", &ThumbnailMender::Menu);
}

namespace {

std::vector<int> requestedSlots;
bool mending = false;

// Reads a list such as "3,17": from_chars stops at the comma and the inner loop skips to the next
// digit. A number too large for int is dropped.
std::vector<int> parseSlots(const std::string& text) {
  std::vector<int> slots;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    int id = 0;
    const auto [next, ec] = std::from_chars(p, end, id);
    if (ec == std::errc() && id >= 0) slots.push_back(id);
    p = next;
    while (p < end && (*p < '0' || *p > '9')) ++p;
  }
  return slots;
}

}  // namespace

std::vector<int> ThumbnailMender::slotsToMend() {
  std::vector<int> givenUp = parseSlots(Prefs::GetString(kNotMendedKey, ""));
  if (Prefs::HasKey(kMendingKey)) {
    const int crashed = Prefs::GetInt(kMendingKey, -1);
    Log::error(fmt::format("ThumbnailMender: the game stopped while it drew the picture of pot {}; that pot "
                           "keeps a blank picture",
                           crashed));
    if (crashed >= 0 && std::find(givenUp.begin(), givenUp.end(), crashed) == givenUp.end()) {
      givenUp.push_back(crashed);
      std::string list;
      for (const int id : givenUp) list += (list.empty() ? "" : ",") + std::to_string(id);
      Prefs::SetString(kNotMendedKey, list);
    }
    // Removed only after the list is stored, so the slot is not forgotten in between.
    Prefs::DeleteKey(kMendingKey);
  }
  std::vector<int> slots = SaveGame::SlotsWithoutPicture();
  std::erase_if(slots, [&](int id) { return std::find(givenUp.begin(), givenUp.end(), id) != givenUp.end(); });
  return slots;
}

void ThumbnailMender::request(std::vector<int> slots) {
  requestedSlots = std::move(slots);
  // An empty request leaves busy() false, as no routine would run to clear the flag.
  mending = !requestedSlots.empty();
}

bool ThumbnailMender::busy() { return mending; }

void ThumbnailMender::start() {
  if (requestedSlots.empty()) return;
  std::vector<int> slots;
  // Swapping empties the request, so a later studio load does not mend the same slots again.
  slots.swap(requestedSlots);
  startRoutine("mend", mend(std::move(slots)));
}

Routine ThumbnailMender::mend(std::vector<int> slots) {
  // The studio's own start shows its last pot first; mend after it.
  co_await nextFrame();
  for (const int id : slots) {
    const std::string record = Prefs::GetString(pot_keys::collectionKey(id), "");
    if (record.empty() || !PotLoader || !Menu) continue;
    // Set before the record is loaded, so a stop during loading or drawing can be traced to this
    // pot.
    Prefs::SetInt(kMendingKey, id);
    PotLoader->data = record;
    PotLoader->Load();
    // The loader builds the mesh and bakes the decoration after its delay.
    co_await waitSeconds(LoaderGalerii::kLoadedDelay);
    co_await nextFrame();
    co_await nextFrame();
    SaveGame::GalleryDzbanID(id);
    if (Menu->MakePhoto()) Log::info(fmt::format("ThumbnailMender: pot {} has its picture again", id));
    else Log::error(fmt::format("ThumbnailMender: the picture of pot {} could not be drawn", id));
    // A photo that merely fails clears the mark too; such a pot is not added to the given-up list.
    Prefs::DeleteKey(kMendingKey);
  }
  mending = false;
  SceneManager::loadSceneAsync(kWorkshopScene);
}

}  // namespace glz
