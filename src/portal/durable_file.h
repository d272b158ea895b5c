#pragma once
// Files that are whole on disk before anyone is told they exist: written to a
// temporary name, synced, renamed over the target, and the folder synced.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace glz::portal {

bool writeDurable(const std::filesystem::path& file, std::string_view bytes);
// The parts of writeDurable, for callers that sync many files before they
// rename them: the data written and synced under `file`; a folder synced.
bool writeSynced(const std::filesystem::path& file, std::string_view bytes);
bool syncFolder(const std::filesystem::path& folder);
std::optional<std::string> readWhole(const std::filesystem::path& file);

}  // namespace glz::portal
