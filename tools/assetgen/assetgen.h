// The asset generator's shared frame: the output context every module writes
// through, and the module table (modules.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "image.h"

namespace glz::assetgen {

// One generated file, as listed in assets_manifest.json.
struct AssetRecord {
  std::string path;    // relative to the output folder, '/' separated
  std::string module;  // module that made it
  std::string kind;    // "mesh", "skinned_mesh", "texture", ...
  std::uint64_t bytes = 0;
  std::string fnv1a64;  // content digest, 16 hex digits
  nlohmann::json info;  // kind-specific facts (vertex counts, sizes, ids)
};

class Context {
 public:
  explicit Context(std::filesystem::path out_dir);

  const std::filesystem::path& outDir() const { return out_dir_; }

  // Writes `bytes` to outDir()/rel_path (creating folders) unless the file
  // already holds exactly these bytes, and records it for the manifest.
  void write(const std::string& rel_path, const std::vector<std::uint8_t>& bytes,
             const std::string& kind, nlohmann::json info = nlohmann::json::object());

  // Encodes a picture as PNG, writes it like write(), and keeps it in memory
  // for later modules' previews (image()).
  void writePng(const std::string& rel_path, Image img, nlohmann::json info = nlohmann::json::object());
  struct PngJob {
    std::string rel_path;
    Image img;
    nlohmann::json info;
  };
  // The same for several pictures, encoded in parallel.
  void writePngs(std::vector<PngJob> jobs);
  const Image* image(const std::string& rel_path) const;

  void beginModule(const std::string& name) { module_ = name; }
  const std::vector<AssetRecord>& records() const { return records_; }
  int filesRewritten() const { return rewritten_; }

  // Where modules may drop preview pictures (empty: no previews). Previews
  // are for people looking at the art; they are not assets.
  std::filesystem::path preview_dir;

 private:
  std::filesystem::path out_dir_;
  std::string module_;
  std::vector<AssetRecord> records_;
  std::map<std::string, Image> images_;
  int rewritten_ = 0;
};

std::string fnv1a64Hex(const std::vector<std::uint8_t>& bytes);

// A generator module: one function that writes its files through the context.
// To add one: write tools/assetgen/<name>.cpp defining `void <fn>(Context&)`,
// then declare it and add one line to the table in modules.cpp.
struct Module {
  const char* name;
  const char* what;
  void (*run)(Context&);
};

const std::vector<Module>& modules();

}  // namespace glz::assetgen
