/*
 * Finds mesh vertices that lie almost on one another and lists them as flat groups of indices,
 * each closed by -1. computeSzew sorts the vertices by grid cell and compares each one only with
 * its own and the adjoining cells; bruteSzew builds the same list from all pairs when a position
 * does not fit the grid. FindSzew stores the result in Szew, while seams fills an empty Szew from
 * the mesh's extras.
 */
#include "decoration/materialy_ornament.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

namespace glz {

GLZ_REGISTER(Materialy_Ornament, Component) {
  t.field("Mesh", &Materialy_Ornament::Mesh);
  t.field("Szew", &Materialy_Ornament::Szew);
  t.method("FindSzew", &Materialy_Ornament::FindSzew);
}

namespace {

// Cells of the seam distance: two points closer than it lie in neighbouring
// cells, so each vertex compares with a handful of others instead of all.
constexpr int kCellBits = 21;
// Shifts signed cell numbers to non-negative ones, so that three of 21 bits pack into one key
// without overlapping.
constexpr int64_t kCellOffset = int64_t(1) << (kCellBits - 1);

bool cellOf(const Vector3& p, int64_t c[3]) {
  for (int k = 0; k < 3; ++k) {
    // Floor, not truncation: -0.005 belongs to cell -1, and truncating would make cell 0 twice as
    // wide.
    const float f = std::floor(p[k] / kSzewDistance);
    // Checked before the cast, which is undefined for values out of range. The margin of 2 keeps
    // the neighbours at -1 and +1 packable too.
    if (!std::isfinite(f) || f <= float(-kCellOffset + 2) || f >= float(kCellOffset - 2)) return false;
    c[k] = int64_t(f);
  }
  return true;
}

uint64_t packCell(int64_t x, int64_t y, int64_t z) {
  return (uint64_t(x + kCellOffset) << (2 * kCellBits)) | (uint64_t(y + kCellOffset) << kCellBits) |
         uint64_t(z + kCellOffset);
}

bool near(const Vector3& a, const Vector3& b) { return glm::distance(a, b) < kSzewDistance; }

std::vector<int> bruteSzew(const std::vector<Vector3>& p) {
  std::vector<int> out;
  std::vector<char> marked(p.size(), 0);
  for (size_t i = 0; i < p.size(); ++i) {
    // A taken vertex heads no group but can still join a later one: points at 0, 0.008 and 0.016
    // on a line give 1 0 -1 1 2 -1.
    if (marked[i]) continue;
    bool found = false;
    for (size_t j = 0; j < p.size(); ++j)
      if (j != i && near(p[i], p[j])) {
        out.push_back(int(j));
        marked[j] = 1;
        found = true;
      }
    if (found) {
      out.push_back(int(i));
      out.push_back(-1);
    }
  }
  return out;
}

}  // namespace

std::vector<int> computeSzew(const std::vector<Vector3>& p) {
  const size_t n = p.size();
  std::vector<std::pair<uint64_t, int>> cells(n);
  std::vector<std::array<int64_t, 3>> cellIndex(n);
  for (size_t i = 0; i < n; ++i) {
    // Positions too far out (or not finite) for the grid: compare all pairs.
    if (!cellOf(p[i], cellIndex[i].data())) return bruteSzew(p);
    cells[i] = {packCell(cellIndex[i][0], cellIndex[i][1], cellIndex[i][2]), int(i)};
  }
  std::sort(cells.begin(), cells.end());

  std::vector<int> out;
  std::vector<char> marked(n, 0);
  std::vector<int> group;
  for (size_t i = 0; i < n; ++i) {
    if (marked[i]) continue;
    group.clear();
    const auto& c = cellIndex[i];
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          const uint64_t key = packCell(c[0] + dx, c[1] + dy, c[2] + dz);
          // Index -1 sorts before every real vertex, so the search lands on the cell's first
          // entry.
          auto it = std::lower_bound(cells.begin(), cells.end(), std::make_pair(key, -1));
          for (; it != cells.end() && it->first == key; ++it) {
            const size_t j = size_t(it->second);
            if (j != i && near(p[i], p[j])) group.push_back(int(j));
          }
        }
    if (group.empty()) continue;
    // Matches were gathered cell by cell; sorting restores the index order that bruteSzew gives.
    std::sort(group.begin(), group.end());
    for (int j : group) {
      out.push_back(j);
      marked[size_t(j)] = 1;
    }
    out.push_back(int(i));
    out.push_back(-1);
  }
  return out;
}

void Materialy_Ornament::FindSzew() {
  if (!Mesh) {
    Log::error("Materialy_Ornament: FindSzew without a mesh");
    return;
  }
  Szew = computeSzew(Mesh->vertices);
}

const std::vector<int>& Materialy_Ornament::seams() {
  if (Szew.empty() && Mesh && !Mesh->extras.empty()) {
    // Prepared assets carry the seam list FindSzew made for them.
    const auto extras = nlohmann::json::parse(Mesh->extras, nullptr, false);
    // Text that fails to parse yields a discarded value, not an exception, and is_object rejects
    // it.
    if (extras.is_object() && extras.contains("szew") && extras["szew"].is_array())
      for (const auto& v : extras["szew"])
        if (v.is_number_integer()) Szew.push_back(v.get<int>());
  }
  if (Szew.empty()) Log::warning("Pot shape '" + gameObject().name() + "' has no seam list; its seams show");
  return Szew;
}

}  // namespace glz
