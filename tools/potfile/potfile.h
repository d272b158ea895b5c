#pragma once
// glazely-pot's parts: the catalogue the record's ids are looked up in, the
// check behind `validate`, and the `show` and `render` commands.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/pot_record.h"

namespace glz {
class Catalogue;
class Materialy;
class Texture2D;
}  // namespace glz

namespace glz::potfile {

// Exit codes of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadRecord = 1;  // not a readable record, or problems found
inline constexpr int kExitUsage = 2;      // wrong arguments, unreadable or unwritable file, no assets
inline constexpr int kExitNoGl = 3;       // render: no headless OpenGL on this machine

// The game's catalogue (prefab "catalogue/catalogue"), instantiated in the
// current world from the asset roots.
class CatalogueView {
public:
  bool load();
  bool loaded() const { return catalogue_ != nullptr; }
  // Null without a catalogue or for an id it does not have.
  Materialy* item(int id) const;
  // "Majolica (clay)", "unknown id" ...
  std::string describe(int id) const;
  static std::string kindOf(const Materialy& item);
  static std::string nameOf(const Materialy& item);

private:
  Catalogue* catalogue_ = nullptr;
};

struct Finding {
  bool problem = true;  // false: a note, the record is still sound
  std::string text;
};

struct CheckResult {
  std::vector<Finding> findings;
  std::optional<DzbanekSave> record;  // what the game reads, if it reads it
  int problems() const;
};

// Everything wrong with a pot record file's text: the document, every value,
// and what the pot controller needs of a record (7 scales, 32 band colours
// and strips, finite values in range, ids the catalogue has).
CheckResult checkRecord(std::string_view fileText, const CatalogueView& catalogue);

// Every field, readable; `full` lists every colour and strip of the histories.
std::string showRecord(const DzbanekSave& record, const CatalogueView& catalogue, bool full);

struct RenderOptions {
  int width = 512;
  int height = 640;
  bool patterns = true;
  float turn = 90;  // degrees the pot is turned on its axis: handles show from the side
  std::string out;
};
// The pot lit on a plain background, as a PNG file; returns an exit code.
int renderRecord(const DzbanekSave& record, const CatalogueView& catalogue, const RenderOptions& options);

// The scene text of one pot (camera, lights, the skinned pot and its surface),
// shared by render and export.
std::string potSceneText();
// The record's decoration composed on the CPU as the bake layout has it.
std::shared_ptr<Texture2D> potDecoration(const DzbanekSave& record, const CatalogueView& catalogue,
                                         const Materialy* clay);

struct ExportOptions {
  int size = 1;  // 0 small, 1 medium, 2 large
  std::string out;
};
// The print package of a record (the texture package: OBJ, MTL, colour and
// logo pictures) as a ZIP file; returns an exit code. A pot that cannot be
// printed at the size is refused (exit 1) with its reason.
int exportRecord(const DzbanekSave& record, const CatalogueView& catalogue, const ExportOptions& options);

}  // namespace glz::potfile
