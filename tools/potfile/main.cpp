// glazely-pot: pot record files (the XML text of a pot) for players and portal
// maintainers.
//
//   glazely-pot validate FILE...                 what is wrong with each record; "ok" when nothing
//   glazely-pot show [--full] FILE               every field, readable
//   glazely-pot roundtrip IN OUT                 read and write again in this game's layout
//   glazely-pot render FILE --out PNG [--size WxH] [--turn DEG] [--no-patterns]
//   glazely-pot export FILE --size small|medium|large -o ZIP   the print package
//
// Options: --assets DIR (the game's assets; more than one may be given),
// --verbose (the engine's log on stderr). Exit codes: 0 ok, 1 the record is
// unreadable or has problems, 2 wrong arguments or a file that cannot be read
// or written, 3 no headless OpenGL for render.
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/pot_xml.h"
#include "platform/core/engine.h"
#include "potfile.h"

namespace {

using namespace glz;
using namespace glz::potfile;

// A pot record with full histories is under a megabyte; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Findings printed per file in `validate`.
constexpr size_t kMaxFindings = 60;

const char* const kUsage =
    "usage: glazely-pot validate FILE...\n"
    "       glazely-pot show [--full] FILE\n"
    "       glazely-pot roundtrip IN OUT\n"
    "       glazely-pot render FILE --out PNG [--size WxH] [--turn DEG] [--no-patterns]\n"
    "       glazely-pot export FILE --size small|medium|large -o ZIP\n"
    "options: --assets DIR   the game's assets (catalogue, pot shapes, pictures, shaders)\n"
    "         --verbose      the engine's log on stderr\n"
    "exit: 0 ok, 1 unreadable record, problems found or (export) a pot that cannot be\n"
    "      printed, 2 wrong arguments or file error, 3 no headless OpenGL (render, export)\n";

// Returns the exit code so that callers can write return usage(...). An empty reason prints the
// usage text alone.
int usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "glazely-pot: %s\n", why.c_str());
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

// Reads the whole file as bytes, without newline translation, and reports its own errors. An empty
// file succeeds with empty text; out is untouched on failure.
bool readFile(const std::string& path, std::string& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    std::fprintf(stderr, "glazely-pot: cannot read %s: %s\n", path.c_str(), ec.message().c_str());
    return false;
  }
  // Checked before reading, so an oversized file is never loaded into memory.
  if (size > kMaxFileBytes) {
    std::fprintf(stderr, "glazely-pot: %s is %ju bytes, too large for a pot record\n", path.c_str(), size);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened leaves the stream failed without end of file, which is what
  // this catches.
  if (!in && !in.eof()) {
    std::fprintf(stderr, "glazely-pot: cannot read %s\n", path.c_str());
    return false;
  }
  out = text.str();
  return true;
}

// Through a file beside the target, so a failed write leaves the old file.
bool writeFile(const std::string& path, const std::string& text) {
  // Being in the target's own folder lets the rename replace the target without moving data
  // between file systems.
  const std::string temp = path + ".tmp-glazely-pot";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    // Tested after the flush, because a full disk may only show once buffered bytes are really
    // written.
    if (!out) {
      std::fprintf(stderr, "glazely-pot: cannot write %s\n", path.c_str());
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Printed before the remove below, which reuses ec and would overwrite the reason.
    std::fprintf(stderr, "glazely-pot: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Registers the --assets folders first, then GLAZELY_ASSETS, then the built-in list separated by
// colons. Only the built-in entries are skipped when they are not existing folders.
void addAssetRoots(const std::vector<std::string>& given) {
  for (const std::string& root : given) Resources::addRoot(root);
  if (const char* env = std::getenv("GLAZELY_ASSETS"); env && *env) Resources::addRoot(env);
  std::stringstream roots(GLZ_DEFAULT_ASSET_ROOTS);
  std::string root;
  while (std::getline(roots, root, ':'))
    if (!root.empty() && std::filesystem::is_directory(root)) Resources::addRoot(root);
}

// The record of a file for show, roundtrip and render; an exit code when there is none.
int readRecord(const std::string& path, std::optional<DzbanekSave>& record, std::string* text = nullptr) {
  // Callers that pass no text still need somewhere to read into; roundtrip passes its own string
  // to compare the bytes later.
  std::string local;
  std::string& t = text ? *text : local;
  if (!readFile(path, t)) return kExitUsage;
  record = fromXml(t);
  if (!record) {
    std::fprintf(stderr, "glazely-pot: %s is not a readable pot record (validate tells why)\n", path.c_str());
    return kExitBadRecord;
  }
  return kExitOk;
}

// Checks every file even after a failure and returns the gravest status: an unreadable file gives
// 2, which a later record with problems does not lower to 1.
int validate(const std::vector<std::string>& files, const CatalogueView& catalogue) {
  int status = kExitOk;
  for (const std::string& path : files) {
    std::string text;
    if (!readFile(path, text)) {
      status = kExitUsage;
      continue;
    }
    const CheckResult result = checkRecord(text, catalogue);
    for (size_t i = 0; i < result.findings.size() && i < kMaxFindings; ++i) {
      const Finding& f = result.findings[i];
      std::printf("%s: %s%s\n", path.c_str(), f.problem ? "" : "note: ", f.text.c_str());
    }
    // With 64 findings, 60 lines are printed and this adds "... 4 more".
    if (result.findings.size() > kMaxFindings)
      std::printf("%s: ... %zu more\n", path.c_str(), result.findings.size() - kMaxFindings);
    // The verdict comes from the result and not from the printed lines, so the cap above does not
    // affect it.
    const int problems = result.problems();
    if (problems == 0) {
      std::printf("%s: ok\n", path.c_str());
    } else {
      std::printf("%s: %d problem%s\n", path.c_str(), problems, problems == 1 ? "" : "s");
      // Only raises a clean status; a file error seen earlier keeps its code.
      if (status == kExitOk) status = kExitBadRecord;
    }
  }
  return status;
}

// Parses all arguments first, then sets up the world and asset roots, and finally runs one
// command. Options may stand before or after the command, and the last use of one wins, except
// --assets, which accumulates.
int run(int argc, char** argv) {
  std::vector<std::string> args, assets;
  bool verbose = false, full = false, patterns = true;
  std::string out, size, turn;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so "--turn -30" reads
    // -30 as the value and not as an option.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return kExitOk;
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--full") {
      full = true;
    } else if (a == "--no-patterns") {
      patterns = false;
    } else if (a == "--assets") {
      std::string dir;
      if (!value(dir)) return usage("--assets needs a folder");
      assets.push_back(dir);
    } else if (a == "--out" || a == "-o") {
      if (!value(out)) return usage("--out needs a file");
    } else if (a == "--size") {
      if (!value(size)) return usage("--size needs WxH");
    } else if (a == "--turn") {
      if (!value(turn)) return usage("--turn needs degrees");
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" or an empty argument does not get here; both count as positional.
      return usage("unknown option " + a);
    } else {
      args.push_back(a);
    }
  }
  if (args.empty()) return usage("");
  const std::string command = args.front();
  args.erase(args.begin());

  Log::setConsole(verbose);
  // Must exist before the catalogue loads, since the catalogue is instantiated in the current
  // world. Declared first, it is also destroyed after the catalogue view.
  World world;
  addAssetRoots(assets);
  CatalogueView catalogue;
  // A missing catalogue is only reported here; the command goes on and meets null items. Roundtrip
  // never calls this, as it needs no ids.
  auto needCatalogue = [&catalogue] {
    if (!catalogue.load())
      std::fprintf(stderr, "glazely-pot: the game's catalogue was not found; give its assets with --assets DIR\n");
  };

  if (command == "validate") {
    if (args.empty()) return usage("validate needs at least one file");
    needCatalogue();
    return validate(args, catalogue);
  }
  if (command == "show") {
    if (args.size() != 1) return usage("show needs one file");
    std::optional<DzbanekSave> record;
    // Read before the catalogue is loaded, so a bad file ends the command without that work.
    if (const int status = readRecord(args[0], record); status != kExitOk) return status;
    needCatalogue();
    std::fputs(showRecord(*record, catalogue, full).c_str(), stdout);
    return kExitOk;
  }
  if (command == "roundtrip") {
    if (args.size() != 2) return usage("roundtrip needs IN and OUT");
    std::optional<DzbanekSave> record;
    std::string text;
    if (const int status = readRecord(args[0], record, &text); status != kExitOk) return status;
    // The input has been read completely and closed by now, so IN and OUT may name the same file.
    const std::string written = toXml(*record);
    if (!writeFile(args[1], written)) return kExitUsage;
    // A byte comparison: any difference in whitespace or order counts as rewritten. OUT is written
    // in either case.
    if (written == text)
      std::printf("%s: identical to %s\n", args[1].c_str(), args[0].c_str());
    else
      std::printf("%s: rewritten in this game's layout (%zu bytes; %s has %zu)\n", args[1].c_str(), written.size(),
                  args[0].c_str(), text.size());
    return kExitOk;
  }
  if (command == "render") {
    if (args.size() != 1) return usage("render needs one file");
    if (out.empty()) return usage("render needs --out PNG");
    RenderOptions options;
    options.out = out;
    options.patterns = patterns;
    if (!turn.empty()) {
      char* end = nullptr;
      const float degrees = std::strtof(turn.c_str(), &end);
      // Rejects text with no number, trailing characters as in "90deg", and the "inf" and "nan"
      // that strtof accepts.
      if (end == turn.c_str() || *end != '\0' || !std::isfinite(degrees)) return usage("--turn is a number of degrees");
      options.turn = degrees;
    }
    if (!size.empty()) {
      int w = 0, h = 0;
      char x = 0, rest = 0;
      // The fourth conversion catches trailing text: "512x640" converts exactly 3 items,
      // "512x640p" gives 4 and "512x" gives 2. The limits are tested only once both numbers are
      // known to be set.
      if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 16 ||
          h < 16 || w > 4096 || h > 4096)
        return usage("--size is WxH, each 16 to 4096");
      options.width = w;
      options.height = h;
    }
    std::optional<DzbanekSave> record;
    if (const int status = readRecord(args[0], record); status != kExitOk) return status;
    needCatalogue();
    return renderRecord(*record, catalogue, options);
  }
  if (command == "export") {
    if (args.size() != 1) return usage("export needs one file");
    if (out.empty()) return usage("export needs -o ZIP");
    ExportOptions options;
    options.out = out;
    // Here --size is a word, unlike in render, and leaving it out means medium.
    if (size == "small") options.size = 0;
    else if (size == "medium" || size.empty()) options.size = 1;
    else if (size == "large") options.size = 2;
    else return usage("--size is small, medium or large for export");
    std::optional<DzbanekSave> record;
    if (const int status = readRecord(args[0], record); status != kExitOk) return status;
    needCatalogue();
    return exportRecord(*record, catalogue, options);
  }
  return usage("unknown command " + command);
}

}  // namespace

// The environment is set before run can create a GL context. The final 0 keeps a value the user
// has already set.
int main(int argc, char** argv) {
  // A shader cache in $HOME is not the tool's to write.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  return run(argc, argv);
}
