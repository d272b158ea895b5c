/*
 * Puts generated assets on disk under one output folder and keeps a record of each write. Batches
 * of images are encoded in parallel, then pass one by one through the same write step, which
 * leaves a file alone when its bytes already match. Written images also stay in memory under their
 * relative path, so later code can look them up without decoding the PNG.
 */
#include "assetgen.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace glz::assetgen {

namespace fs = std::filesystem;

std::string fnv1a64Hex(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  // Sixteen zero-padded hex digits plus the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

Context::Context(fs::path out_dir) : out_dir_(std::move(out_dir)) {}

static bool sameContent(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  // A missing file or a different size settles it without reading; a failed size query returns the
  // largest value, so it counts as different.
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != bytes.size()) return false;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

void Context::write(const std::string& rel_path, const std::vector<std::uint8_t>& bytes,
                    const std::string& kind, nlohmann::json info) {
  const fs::path path = out_dir_ / rel_path;
  if (!sameContent(path, bytes)) {
    fs::create_directories(path.parent_path());
    // Write beside and rename, so a reader never sees half a file.
    const fs::path tmp = path.string() + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // The inner block has closed the stream by now, so the rename moves a finished file.
    fs::rename(tmp, path);
    ++rewritten_;
  }
  // Recorded even when the file was left untouched; only rewritten_ tells the two cases apart.
  AssetRecord rec;
  rec.path = rel_path;
  rec.module = module_;
  rec.kind = kind;
  rec.bytes = bytes.size();
  rec.fnv1a64 = fnv1a64Hex(bytes);
  rec.info = std::move(info);
  records_.push_back(std::move(rec));
}

void Context::writePng(const std::string& rel_path, Image img, nlohmann::json info) {
  std::vector<PngJob> jobs;
  jobs.push_back({rel_path, std::move(img), std::move(info)});
  writePngs(std::move(jobs));
}

void Context::writePngs(std::vector<PngJob> jobs) {
  std::vector<std::vector<std::uint8_t>> encoded(jobs.size());
  std::vector<std::thread> pool;
  // Each thread fills only its own, already allocated slot, so no lock is needed.
  for (size_t i = 0; i < jobs.size(); ++i) pool.emplace_back([&, i] { encoded[i] = encodePng(jobs[i].img); });
  for (auto& t : pool) t.join();
  for (size_t i = 0; i < jobs.size(); ++i) {
    PngJob& j = jobs[i];
    j.info["width"] = j.img.width;
    j.info["height"] = j.img.height;
    j.info["channels"] = j.img.channels;
    write(j.rel_path, encoded[i], "texture", std::move(j.info));
    // Moved last, since the size fields above still read the image.
    images_[j.rel_path] = std::move(j.img);
  }
}

const Image* Context::image(const std::string& rel_path) const {
  auto it = images_.find(rel_path);
  return it == images_.end() ? nullptr : &it->second;
}

}  // namespace glz::assetgen
