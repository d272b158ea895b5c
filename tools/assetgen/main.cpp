// glz_assetgen --out DIR [--only a,b] [--list] [--quiet] [--preview DIR]
// Runs the generator modules and writes DIR/assets_manifest.json.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assetgen.h"

namespace fs = std::filesystem;
using glz::assetgen::AssetRecord;
using glz::assetgen::Context;
using nlohmann::json;

namespace {

constexpr const char* kManifest = "assets_manifest.json";

int usage() {
  std::fprintf(stderr, "usage: glz_assetgen --out DIR [--only MODULE[,MODULE...]] [--list] [--quiet] [--preview DIR]\n");
  return 2;
}

// Empty items are dropped: "a,,b" gives a and b, and a lone comma gives an empty list, which later
// counts as no filter.
std::vector<std::string> splitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, ','))
    if (!item.empty()) out.push_back(item);
  return out;
}

// A missing, malformed or non-object manifest counts as empty, so the run goes on but knows of no
// earlier files to keep or remove.
json readOldManifest(const fs::path& path) {
  std::ifstream in(path);
  if (!in) return json::object();
  // The false turns parse exceptions off; bad input yields a discarded value, which fails the
  // is_object test.
  json j = json::parse(in, nullptr, false);
  return j.is_object() ? j : json::object();
}

json recordJson(const AssetRecord& r) {
  json j;
  j["path"] = r.path;
  j["module"] = r.module;
  j["kind"] = r.kind;
  j["bytes"] = r.bytes;
  j["fnv1a64"] = r.fnv1a64;
  if (!r.info.empty()) j["info"] = r.info;
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> only;
  bool list = false;
  bool quiet = false;
  std::string preview;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that lacks its value fails the i + 1 test, matches no other branch and ends in the
    // usage message.
    if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--only" && i + 1 < argc) only = splitCommas(argv[++i]);
    else if (a == "--preview" && i + 1 < argc) preview = argv[++i];
    else if (a == "--list") list = true;
    else if (a == "--quiet") quiet = true;
    else return usage();
  }
  const auto& table = glz::assetgen::modules();
  // Handled before the --out check, so listing works without an output folder.
  if (list) {
    for (const auto& m : table) std::printf("%-16s %s\n", m.name, m.what);
    return 0;
  }
  if (out.empty()) return usage();
  // Names are checked before any folder is made or module run, so a typo leaves the disk as it
  // was.
  for (const auto& name : only) {
    if (std::none_of(table.begin(), table.end(), [&](const auto& m) { return name == m.name; })) {
      std::fprintf(stderr, "glz_assetgen: unknown module '%s'\n", name.c_str());
      return 2;
    }
  }

  const auto t0 = std::chrono::steady_clock::now();
  Context ctx{fs::path(out)};
  ctx.preview_dir = preview;
  json modules_json = json::array();
  std::set<std::string> ran;
  try {
    fs::create_directories(ctx.outDir());
    if (!ctx.preview_dir.empty()) fs::create_directories(ctx.preview_dir);
    for (const auto& m : table) {
      // The filter skips entries but keeps table order, whatever order the names were given in.
      if (!only.empty() && std::find(only.begin(), only.end(), m.name) == only.end()) continue;
      const auto m0 = std::chrono::steady_clock::now();
      // Records accumulate over the whole run, so the module's own file count is the difference
      // from this value.
      const size_t before = ctx.records().size();
      ctx.beginModule(m.name);
      m.run(ctx);
      ran.insert(m.name);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m0).count();
      if (!quiet)
        std::printf("glz_assetgen: %-14s %3zu files %8.1f ms\n", m.name, ctx.records().size() - before, ms);
    }
  } catch (const std::exception& e) {
    // Leaves before the manifest step, so after a failed module the old manifest stays in place
    // even if some files were already written.
    std::fprintf(stderr, "glz_assetgen: error: %s\n", e.what());
    return 1;
  }

  // Manifest: this run's records, plus (with --only) the old records of the
  // modules that did not run. Files an earlier run listed that no module makes
  // any more are removed; nothing else in the folder is touched.
  const fs::path manifest_path = ctx.outDir() / kManifest;
  const json old = readOldManifest(manifest_path);
  std::vector<json> assets;
  std::set<std::string> paths;
  for (const auto& r : ctx.records()) {
    // insert reports false when the path is already there, meaning two records of this run claim
    // the same file.
    if (!paths.insert(r.path).second) {
      std::fprintf(stderr, "glz_assetgen: error: %s written twice\n", r.path.c_str());
      return 1;
    }
    assets.push_back(recordJson(r));
  }
  // Runs after the new records are in, so that paths can tell which old entries have been
  // replaced.
  if (old.contains("assets") && old["assets"].is_array()) {
    for (const auto& a : old["assets"]) {
      if (!a.is_object() || !a.contains("path") || !a["path"].is_string()) continue;
      const std::string p = a["path"];
      const std::string mod = a.value("module", "");
      if (paths.count(p)) continue;
      // With --only sounds, an old ui_art record is carried over, while an old sounds record that
      // was not made again falls through to removal. Without --only, no old record is carried
      // over.
      if (!only.empty() && !ran.count(mod)) {
        assets.push_back(a);
        paths.insert(p);
        continue;
      }
      // The error code overload keeps a file that is already gone, or cannot be deleted, from
      // stopping the run. A path containing ".." loses its record but its file is not removed.
      std::error_code ec;
      if (p.find("..") == std::string::npos) fs::remove(ctx.outDir() / p, ec);
    }
  }
  // Sorting by path makes the text independent of run order and of whether a record is new or
  // carried over, which the comparison below relies on.
  std::sort(assets.begin(), assets.end(),
            [](const json& a, const json& b) { return a["path"].get<std::string>() < b["path"].get<std::string>(); });

  json manifest;
  manifest["generator"] = "glz_assetgen";
  manifest["format_version"] = 1;
  json mods = json::array();
  // Lists the whole table, including modules that --only skipped.
  for (const auto& m : table) mods.push_back({{"name", m.name}, {"what", m.what}});
  manifest["modules"] = mods;
  manifest["assets"] = assets;
  const std::string text = manifest.dump(1) + "\n";
  ctx.beginModule("manifest");
  {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const fs::path path = manifest_path;
    // The file is rewritten only when its text differs, so an unchanged run leaves its timestamp
    // alone. Binary mode on both sides keeps newline translation from making equal texts look
    // different.
    std::ifstream in(path, std::ios::binary);
    std::string oldtext((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (oldtext != text) {
      std::ofstream o(path, std::ios::binary | std::ios::trunc);
      o << text;
    }
  }
  const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (!quiet)
    std::printf("glz_assetgen: %zu assets, %d rewritten, %.1f ms\n", assets.size(), ctx.filesRewritten(), total);
  return 0;
}
