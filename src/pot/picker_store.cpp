// Saving and restoring the working pot: "TempDzban" and its restore markers.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "decoration/materialy.h"
#include "persistence/pot_keys.h"
#include "persistence/record_store.h"
#include "persistence/save_game.h"
#include "persistence/pot_xml.h"
#include "platform/input/input.h"
#include "platform/net/www.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "decoration/materialy_ornament.h"
#include "pot/picker.h"
#include "pot/picker_ports.h"

namespace glz {

namespace {
constexpr std::string_view kIsAlertPause = "isAlertPause";
constexpr int kPaintingStage = 2;  // creation stage of a fired pot being painted
// A long stroke is committed this often (seconds of game time) while it goes on.
constexpr float kStrokeSaveSeconds = 3.0f;

// Strips of a version 0 record in the current layout: each shows one strip
// nearer the rim with its rows counted from the other end of the picture. A
// pattern the catalogue does not know keeps its row (its height is unknown);
// a strip that showed nothing (stored at the rim, or a row outside its
// picture) becomes empty.
std::vector<PasekWzorkow> toCurrentLayout(const std::vector<PasekWzorkow>& strips, const Picker& pot, int& unknown) {
  std::vector<PasekWzorkow> out = emptyStrips();
  for (size_t p = 0; p < strips.size() && p < size_t(kPotStripCount); ++p) {
    const PasekWzorkow& s = strips[p];
    if (s.material_id == -1) continue;
    const Materialy* item = pot.findItem(s.material_id);
    if (!item) {
      ++unknown;
      if (p > 0) out[p - 1] = s;
      continue;
    }
    if (const auto place = placeStrip(0, int(p), s.pasek_y, std::max(1, item->Height)))
      out[size_t(place->strip)] = {s.material_id, place->row};
  }
  return out;
}
}  // namespace

void Picker::Save() {
  if (!has_record_) return;
  model_.header().version = kPotRecordVersion;
  SetObject(pot_keys::kTempDzban, model_.record());
  storeStrokes();
  Prefs::SetInt(pot_keys::kQuitWasOK, 1);
}

void Picker::Load(std::string_view name) {
  wybrana_glina = DefaultGlina();
  Reset(true);
  std::optional<DzbanekSave> record = GetObject(name);
  Prefs::SetString(pot_keys::kPrintShopPot, Prefs::GetString(name, ""));

  if (record) {
    int unusable = 0;
    bool noHeight = false;
    model_.assign(std::move(*record), ClearColor, &unusable, &noHeight);
    has_record_ = true;
    DzbanekSave& save = model_.header();
    if (noHeight)
      Log::error(fmt::format("Picker: the pot under \"{}\" has no usable height; it keeps a new pot's", name));
    if (unusable)
      Log::error(fmt::format("Picker: {} control-point scales of the pot under \"{}\" are not numbers; kept a new pot's",
                             unusable, name));

    Materialy* clay = findItem(save.glinka_id);
    wybrana_glina = clay && clay->isClay() ? clay : DefaultGlina();

    Materialy* shape = findItem(save.ornament_id);
    if (shape && shape->ornament()) {
      new_ornament = shape->ornament();
      SetMesh(new_ornament);
    } else {
      SetMesh(nullptr);
    }

    UpdateHeight();
    // Shown as stored; from now on the record is kept in this game's layout,
    // so new stamps, undo steps and the next save all agree with what shows.
    showBands();
    showStrips();
    if (save.version == 0) {
      int unknown = 0;
      save.save_wzorkow = toCurrentLayout(save.save_wzorkow, *this, unknown);
      for (std::vector<PasekWzorkow>& snapshot : save.historia_wzorkow) snapshot = toCurrentLayout(snapshot, *this, unknown);
      save.version = kPotRecordVersion;
      model_.touchStrips();
      Log::info(fmt::format("Picker: the pot under \"{}\" has the old strip layout; its strips are kept in the current one "
                            "from now on{}",
                            name, unknown ? fmt::format(" ({} entries of a pattern the catalogue lacks)", unknown) : std::string()));
    }
    Wypal(name != pot_keys::kTempDzban || SaveGame::getCreateState() == kPaintingStage);
  } else {
    model_.header() = DzbanekSave{};
    has_record_ = true;
    Reset(true);
    Wypal(false);
    if (Material* g = glinaMaterial(); g && wybrana_glina)
      if (auto tex = pot_look::picture(wybrana_glina->texturePath(), "Picker")) g->setMainTexture(tex);
    SetMesh(nullptr);
  }

  model_.setHeightTarget(model_.height());
  UpdateHeight();
  painting_.select(nullptr);
  ClearMarker();
  Resources::releaseUnused();
}

void Picker::RestoreWorkingPot() {
  // Records of an older game layout are not carried over.
  if (Prefs::GetInt(pot_keys::kGameVersion, 0) == 0) {
    SaveGame::setCreateState(0);
    Prefs::DeleteKey(pot_keys::kTempDzban);
  }
  Prefs::SetInt(pot_keys::kGameVersion, 1);
  // "QuitWasOK" 0: the last run ended without a clean save since it started
  // (a crash). The player gets the pot back, as committed at its last stroke;
  // only a pot that was already put back after a crash and crashed the game
  // again is set aside, so a pot that crashes the game cannot do so for ever.
  if (Prefs::GetInt(pot_keys::kQuitWasOK, 0) == 0) {
    if (SaveGame::RestoredAfterCrash() == 1) {
      Log::warning("Picker: the working pot crashed the game twice in a row; a new pot is started");
      SaveGame::setCreateState(0);
      Prefs::DeleteKey(pot_keys::kTempDzban);
      SaveGame::RestoredAfterCrash(0);
    } else if (Prefs::HasKey(pot_keys::kTempDzban)) {
      Log::info("Picker: the last run ended without a clean save; its working pot is put back");
      SaveGame::RestoredAfterCrash(1);
    }
  } else {
    SaveGame::RestoredAfterCrash(0);
  }
  Prefs::SetInt(pot_keys::kQuitWasOK, 0);

  // Loading starts from a new pot, which forgets the strokes: read them first.
  const std::string strokes = Prefs::GetString(ShapeHistory::kStoreKey, "");
  if (Prefs::HasKey(pot_keys::kTempDzban)) Load(pot_keys::kTempDzban);
  else Reset(true);
  if (!strokes.empty()) {
    if (strokes_.restore(strokes, shapeNow()))
      storeStrokes();
    else
      Log::info("Picker: the stored stroke history is not this pot's; shaping starts without undo");
  }
}

void Picker::LoadWebDznan(int mode) { startRoutine("LoadFromWeb", LoadFromWeb(mode)); }

Routine Picker::LoadFromWeb(int mode) {
  std::string base = Settings::get("portal.base_url");
  if (!base.empty() && base.back() != '/') base += '/';
  const std::string url = base + "public/pots/" + WebSave;
  auto www = WWW::get(url);
  co_await *www;

  // The portal's pot becomes the working pot when it is one; otherwise the
  // mail pot stands in, so the console always ends with a pot to look at.
  std::string text;
  if (!www->error().empty()) {
    Log::info("www.error = " + www->error());
  } else if (const auto record = fromXml(www->text())) {
    text = toXml(*record);
  } else {
    Log::warning("LoadFromWeb: " + url + " answered no pot record; the mail pot is loaded instead");
  }
  if (text.empty()) {
    const auto resource = Resources::loadText(kWebFallbackPot);
    if (!resource || !fromXml(resource->text)) {
      Log::error(std::string("LoadFromWeb: no pot to load (the mail pot \"") + kWebFallbackPot +
                 "\" is missing or unreadable); the working pot is kept");
      co_return;
    }
    text = toXml(*fromXml(resource->text));
  }
  Prefs::SetString(pot_keys::kTempDzban, text);
  SaveGame::setCreateState(mode);
  Prefs::SetInt(pot_keys::kQuitWasOK, 1);
  SceneManager::loadScene("Glazely");
}

namespace {
bool pageKeepsPotUnsaved() {
  const ActivePagePort* page = ActivePagePort::current();
  return page && page->NieZapisujDzbanka();
}
}  // namespace

void Picker::keepWorkingPot(float now) {
  if (demo_mode || !started_) return;
  const bool working = tool_mode == ToolMode::Gniecenie || tool_mode == ToolMode::Malowanie;
  const bool held = working && (Input::getMouseButton(0) || Input::getMouseButton(1));
  if (held && !stroke_on_) stroke_saved_at_ = now;
  const bool ended = stroke_on_ && !held;
  stroke_on_ = held;
  if (!ended && !(held && now >= stroke_saved_at_ + kStrokeSaveSeconds)) return;
  stroke_saved_at_ = now;
  if (!has_record_ || pageKeepsPotUnsaved()) return;
  // Not a clean save: "QuitWasOK" stays as it is, so a crash is still told
  // from a clean end at the next start.
  model_.header().version = kPotRecordVersion;
  SetObject(pot_keys::kTempDzban, model_.record());
}

// ------------------------------------------------------------ stroke undo

ShapeSnapshot Picker::shapeNow() const {
  ShapeSnapshot s;
  s.height = model_.heightTarget();
  s.scales = model_.scales();
  return s;
}

void Picker::applyShape(const ShapeSnapshot& shape) {
  model_.setHeight(shape.height);
  for (int i = 0; i < kPotControlPointCount; ++i) model_.setScale(i, shape.scales[size_t(i)]);
  shaping_.release();
  showShape();
  UpdateTextures();
  shapesChanged();
  if (has_record_ && !pageKeepsPotUnsaved()) {
    model_.header().version = kPotRecordVersion;
    SetObject(pot_keys::kTempDzban, model_.record());
  }
  storeStrokes();
}

bool Picker::UndoStroke() {
  if (tool_mode != ToolMode::Gniecenie) return false;
  std::optional<ShapeSnapshot> s = strokes_.undo(shapeNow());
  if (s) applyShape(*s);
  return bool(s);
}

bool Picker::RedoStroke() {
  if (tool_mode != ToolMode::Gniecenie) return false;
  std::optional<ShapeSnapshot> s = strokes_.redo(shapeNow());
  if (s) applyShape(*s);
  return bool(s);
}

void Picker::storeStrokes() {
  if (!has_record_ || pageKeepsPotUnsaved()) return;
  Prefs::SetString(ShapeHistory::kStoreKey, strokes_.text(shapeNow()));
}

void Picker::forgetStrokes() {
  strokes_.clear();
  if (started_) Prefs::DeleteKey(ShapeHistory::kStoreKey);
}

void Picker::onApplicationPause(bool paused) {
  if (paused) {
    if (!pageKeepsPotUnsaved()) Save();
  } else {
    Prefs::SetString(kIsAlertPause, "");
  }
}

void Picker::onApplicationQuit() {
  // A phone always pauses before it quits; a desktop window closes without a
  // pause, and the pot shaped since the last save would be thrown away at the
  // next start. Quitting therefore saves as pausing does.
  if (started_ && !pageKeepsPotUnsaved()) Save();
  Log::info("OnApplicationQuit");
  Prefs::Save();
}

}  // namespace glz
