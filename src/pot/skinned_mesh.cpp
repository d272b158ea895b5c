/*
 * Deforms the pot on the CPU and keeps its normals in step. Init copies the shape asset into an
 * output mesh and sorts the vertices into runs that share bone weights; it must succeed before the
 * other steps do anything. Each update calls Freeze, which rewrites the positions when the bones
 * have moved enough. The first Freeze after Init also rebuilds the normals at once; later ones set
 * normal_adjust_timer, which wakes the BakeNormals routine to compute new target normals over
 * several frames while update blends the shown normals toward them.
 */
#include "pot/skinned_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include <fmt/format.h>

#include "platform/render/renderer.h"

namespace glz {

namespace {
// Four floats in one register (GCC and Clang vector extension; plain code
// where the target has no SIMD).
typedef float F4 __attribute__((vector_size(16)));
}  // namespace

GLZ_REGISTER(SkinnedMesh, Component) {
  t.field("skin", &SkinnedMesh::skin);
  t.field("Output", &SkinnedMesh::Output);
  t.field("sharedMesh", &SkinnedMesh::sharedMesh);
  t.field("bones", &SkinnedMesh::bones);
  t.field("Szew", &SkinnedMesh::Szew);
  t.method("Init", &SkinnedMesh::Init);
  t.method("Freeze", &SkinnedMesh::Freeze);
  t.method("InstantBakeNormals", &SkinnedMesh::InstantBakeNormals);
  t.method("CalcPerfectBounds", &SkinnedMesh::CalcPerfectBounds);
}

// Fills only links that are still empty, so values set in the scene win and both awake and Init
// can call it.
void SkinnedMesh::findRenderers() {
  if (!skin) skin = getComponent<SkinnedMeshRenderer>();
  if (!output_filter && Output) {
    output_filter = Output->getComponent<MeshFilter>();
    if (!output_filter) Log::error("SkinnedMesh: the output renderer '" + Output->gameObject().name() + "' has no mesh filter");
  }
}

void SkinnedMesh::awake() { findRenderers(); }

void SkinnedMesh::start() { normal_adjust_timer = kBlendFrames; }

void SkinnedMesh::update() {
  if (!initialized) return;
  Freeze();
  if (normal_adjust_timer > 0) {
    // Blends toward the last finished target; BakeNormals replaces that target as a whole, so a
    // half-summed pass never shows.
    for (size_t v = 0; v < normals.size(); ++v) normals[v] = glm::mix(normals[v], normals_target[v], kBlendFactor);
    std::copy(normals.begin(), normals.end(), output_mesh->normals.begin());
    output_mesh->markChanged();
    --normal_adjust_timer;
  }
}

void SkinnedMesh::Init() {
  // The routine may be suspended in the middle of a pass over the old shape's arrays, which are
  // about to be resized, so it is stopped first and started afresh at the end.
  stopRoutine("BakeNormals");
  findRenderers();
  if (skin) {
    sharedMesh = skin->sharedMesh;
    bones = skin->bones;
  }
  output_mesh.reset();
  // The old mesh is detached before the asset is checked, so a failed Init does not leave the
  // previous pot on the output.
  if (output_filter) output_filter->sharedMesh.reset();
  if (!sharedMesh) {
    Log::error("SkinnedMesh: Init without a pot shape asset on the renderer");
    initialized = false;
    mesh.reset();
    return;
  }
  const std::string& name = sharedMesh->name;
  // A copy, because Freeze overwrites positions and normals and the asset must keep its rest
  // shape.
  output_mesh = std::make_shared<glz::Mesh>(*sharedMesh);
  output_mesh->dynamic = true;
  if (output_filter) output_filter->sharedMesh = output_mesh;

  mesh = sharedMesh;
  const size_t n = mesh->vertexCount();
  vertexCount = int(n);
  vertices.assign(n, Vector3(0));
  normals.assign(n, Vector3(0));
  normals_target.assign(n, Vector3(0));
  normals_calculations.assign(n, Vector3(0));
  dzielniki.assign(n, 0.0f);
  output_mesh->normals.resize(n, Vector3(0));

  vertices_in = mesh->vertices;
  if (mesh->boneWeights.size() == n) {
    bone_weights = mesh->boneWeights;
  } else {
    Log::error(fmt::format("SkinnedMesh: {} has {} bone weights for {} vertices; every vertex follows bone 0", name,
                           mesh->boneWeights.size(), n));
    bone_weights.assign(n, BoneWeight{});
  }

  // Triangles must index real vertices; a broken one would write outside the arrays.
  auto all = mesh->allTriangles();
  triangles.clear();
  triangles.reserve(all.size());
  size_t dropped = 0;
  // Stepping while t + 2 is in range also leaves out an incomplete triple at the end of the list.
  for (size_t t = 0; t + 2 < all.size(); t += 3) {
    if (all[t] >= n || all[t + 1] >= n || all[t + 2] >= n) {
      ++dropped;
      continue;
    }
    triangles.insert(triangles.end(), {all[t], all[t + 1], all[t + 2]});
  }
  if (dropped) Log::error(fmt::format("SkinnedMesh: {} has {} triangles past its vertices; left out", name, dropped));

  // An unskinned asset still deforms as one bone at its bind pose.
  // Bone indices are packed into bytes for the vertex loop.
  if (bones.size() > 256) Log::error(fmt::format("SkinnedMesh: {} bones on {}; only 256 are used", bones.size(), name));
  // At least one entry, so bone 0 exists even for an asset without bones, and at most 256, so that
  // an index fits a byte.
  const size_t boneCount = std::clamp<size_t>(bones.size(), 1, 256);
  boneMatrices.assign(boneCount, Vector3(0));
  // No bone at its bind pose reads (-1, -1, -1): against (1, 1, 0) the distance is 3, which the
  // first Freeze sees as movement.
  boneMatrices_prev.assign(boneCount, Vector3(-1, -1, -1));
  bindposes_.assign(boneCount, Matrix4(1.0f));
  for (size_t b = 0; b < boneCount && b < mesh->bindposes.size(); ++b) bindposes_[b] = mesh->bindposes[b];

  ww.resize(n);
  weightSets_.clear();
  runs_.clear();
  // The key holds the four bone bytes packed in one word and the raw bits of the four weights, so
  // only vertices with exactly equal skinning share a set.
  std::map<std::array<uint32_t, 5>, uint32_t> setIds;
  size_t badIndex = 0;
  for (size_t v = 0; v < n; ++v) {
    BoneWeight& bw = bone_weights[v];
    for (int k = 0; k < 4; ++k)
      if (bw.boneIndex[k] < 0 || size_t(bw.boneIndex[k]) >= boneCount) {
        // A bad index is redirected to bone 0 with no weight, which keeps the lookup in Freeze in
        // range without adding anything. It is reported only if it carried weight.
        if (bw.weight[k] != 0) ++badIndex;
        bw.boneIndex[k] = 0;
        bw.weight[k] = 0;
      }
    ww[v] = Vector4(bw.weight[0], bw.weight[1], bw.weight[2], bw.weight[3]);
    WeightSet set;
    std::array<uint32_t, 5> key{};
    for (size_t k = 0; k < 4; ++k) {
      set.bone[k] = uint8_t(bw.boneIndex[k]);
      key[0] |= uint32_t(set.bone[k]) << (8 * k);
      std::memcpy(&key[k + 1], &bw.weight[k], sizeof(float));
    }
    set.w = ww[v];
    auto [it, added] = setIds.try_emplace(key, uint32_t(weightSets_.size()));
    if (added) weightSets_.push_back(set);
    // A run is a half-open range of neighbouring vertices with one set. Sets A A A B B A give the
    // runs 0-3, 3-5 and 5-6 but only two weight sets.
    if (runs_.empty() || runs_.back().set != it->second) runs_.push_back({uint32_t(v), uint32_t(v), it->second});
    runs_.back().end = uint32_t(v + 1);
  }
  setFactors_.assign(weightSets_.size(), Vector3(0));
  if (badIndex)
    Log::error(fmt::format("SkinnedMesh: {} has {} weights on bones it does not have ({} bones); ignored", name,
                           badIndex, boneCount));

  // Must precede the loop below, which recognises a vertex in no triangle by its divisor of 0.
  PrecalcNormals();
  unreferenced_.clear();
  restNormals_.clear();
  for (size_t v = 0; v < n; ++v)
    if (dzielniki[v] == 0) unreferenced_.push_back(int(v));
  if (!unreferenced_.empty()) {
    restNormals_.assign(n, Vector3(0, 1, 0));
    if (mesh->normals.size() == n) restNormals_ = mesh->normals;
    Log::warning(fmt::format("SkinnedMesh: {} vertices of {} are in no triangle; they keep their rest normals",
                             unreferenced_.size(), name));
  }

  // The seam walk must never allocate: reserve the longest group once.
  size_t longest = 0, run = 0, badSeam = 0;
  // Counts as averageSeams does: -1 closes a group and bad entries are left out. The list 3, 7,
  // -1, 4, 9, 12, -1 gives a longest group of 3.
  for (int s : Szew) {
    if (s == -1) {
      longest = std::max(longest, run);
      run = 0;
    } else if (s < 0 || size_t(s) >= n) {
      ++badSeam;
    } else {
      ++run;
    }
  }
  longest = std::max(longest, run);
  indeksy.clear();
  indeksy.reserve(longest);
  if (badSeam)
    Log::error(fmt::format("SkinnedMesh: the seam list of {} names {} vertices it does not have; skipped", name,
                           badSeam));

  // Makes the next Freeze compute normals in one go, since there is no earlier pose of this shape
  // to blend from.
  first_time = true;
  startRoutine("BakeNormals", BakeNormals());
  normal_adjust_timer = 0;
  initialized = true;
}

// Stores one over the number of triangle corners that use each vertex, so finishNormals multiplies
// instead of dividing: a vertex in four triangles gets 0.25.
void SkinnedMesh::PrecalcNormals() {
  std::fill(dzielniki.begin(), dzielniki.end(), 0.0f);
  for (uint32_t i : triangles) dzielniki[i] += 1.0f;
  // A vertex in no triangle keeps 0 instead of 1/0: its sum stays empty.
  for (float& d : dzielniki) d = d > 0 ? 1.0f / d : 0.0f;
}

// Reduces a bone to its x scale, z scale and y shift relative to the bind pose. Freeze uses
// nothing else, so a bone's rotation, y scale and sideways shift do not reach the pot.
void SkinnedMesh::readBone(size_t b, Vector3& triple) const {
  if (b >= bones.size() || !bones[b]) {
    triple = Vector3(1, 1, 0);  // at its bind pose
    return;
  }
  const Matrix4 s = bones[b]->localToWorldMatrix() * bindposes_[b];
  // glm is column-major: s[column][row].
  triple = Vector3(s[0][0], s[2][2], s[3][1]);
}

void SkinnedMesh::Freeze() {
  if (!initialized) return;
  float total = 0;
  for (size_t b = 0; b < boneMatrices.size(); ++b) {
    readBone(b, boneMatrices[b]);
    total += glm::distance(boneMatrices[b], boneMatrices_prev[b]);
    boneMatrices_prev[b] = boneMatrices[b];
  }
  // Written as a negation so that a total that is not a number also returns and keeps the last
  // shape.
  if (!(total > kMovementThreshold)) return;

  // The three weighted sums of each vertex, once per weight set.
  const Vector3* bm = boneMatrices.data();
  for (size_t i = 0; i < weightSets_.size(); ++i) {
    const auto& b = weightSets_[i].bone;
    const Vector4& w = weightSets_[i].w;
    // Weights 0.25 and 0.75 on bones (1, 1, 0) and (2, 2, 0.4) give (1.75, 1.75, 0.3), which takes
    // a vertex at (2, 1, 0) to (3.5, 1.3, 0).
    setFactors_[i] = w.x * bm[b[0]] + w.y * bm[b[1]] + w.z * bm[b[2]] + w.w * bm[b[3]];
  }
  // Over flat floats a run is out = in * (kx, 1, kz, kx, 1, ...) + (0, lift, 0, ...):
  // four vertices are three 4-float vectors with the pattern shifted in each.
  const float* in = &vertices_in.data()->x;
  float* out = &vertices.data()->x;
  float* shown = &output_mesh->vertices.data()->x;
  for (const Run& r : runs_) {
    const Vector3 k = setFactors_[r.set];
    const F4 mul[3] = {{k.x, 1, k.y, k.x}, {1, k.y, k.x, 1}, {k.y, k.x, 1, k.y}};
    const F4 add[3] = {{0, k.z, 0, 0}, {k.z, 0, 0, k.z}, {0, 0, k.z, 0}};
    size_t i = 3 * size_t(r.begin);
    const size_t end = 3 * size_t(r.end);
    for (; i + 12 <= end; i += 12)
      for (int j = 0; j < 3; ++j) {
        F4 o;
        // A run can start at any vertex, so its floats need not have the alignment F4 expects;
        // memcpy reads and writes them without it.
        std::memcpy(&o, in + i + 4 * j, sizeof o);
        o = o * mul[j] + add[j];
        std::memcpy(out + i + 4 * j, &o, sizeof o);
        std::memcpy(shown + i + 4 * j, &o, sizeof o);
      }
    // Takes the up to three vertices left over: a run of five does four above and one here. Since
    // i starts at a multiple of 3, i % 3 picks x, y or z from the first pattern.
    for (; i < end; ++i) {
      const float o = in[i] * mul[0][i % 3] + add[0][i % 3];
      out[i] = o;
      shown[i] = o;
    }
  }
  output_mesh->markChanged();

  if (first_time) {
    first_time = false;
    InstantBakeNormals();
  } else {
    normal_adjust_timer = kBlendFrames;
  }
}

// Adds the unit normal of triangles first up to, not including, last to their corners, so a face
// counts the same whatever its area. It only adds: the caller clears acc before the first range.
void SkinnedMesh::accumulateFaces(std::vector<Vector3>& acc, size_t first, size_t last) const {
  const uint32_t* tri = triangles.data();
  const Vector3* p = vertices.data();
  for (size_t t = first; t < last; ++t) {
    const uint32_t i0 = tri[3 * t], i1 = tri[3 * t + 1], i2 = tri[3 * t + 2];
    Vector3 nrm = glm::cross(p[i2] - p[i1], p[i0] - p[i1]);
    const float len2 = glm::dot(nrm, nrm);
    // A collapsed triangle has no direction; normalising it would spread NaN.
    if (!(len2 > 0)) continue;
    nrm *= 1.0f / std::sqrt(len2);
    acc[i0] += nrm;
    acc[i1] += nrm;
    acc[i2] += nrm;
  }
}

void SkinnedMesh::finishNormals(std::vector<Vector3>& acc) const {
  // Turns the sums into means without normalising again: faces (1, 0, 0) and (0, 1, 0) give (0.5,
  // 0.5, 0).
  for (size_t v = 0; v < acc.size(); ++v) acc[v] *= dzielniki[v];
  for (int v : unreferenced_) acc[size_t(v)] = restNormals_[size_t(v)];
}

// Gives the vertices of each group in Szew one common normal, so shading does not break between
// them. Runs after finishNormals, because it averages finished normals and not sums over different
// numbers of faces.
void SkinnedMesh::averageSeams(std::vector<Vector3>& acc) {
  Vector3 sum(0);
  indeksy.clear();
  const size_t n = acc.size();
  for (int s : Szew) {
    if (s == -1) {
      if (!indeksy.empty()) {
        const Vector3 mean = sum / float(indeksy.size());
        for (int i : indeksy) acc[size_t(i)] = mean;
      }
      indeksy.clear();
      sum = Vector3(0);
    } else if (s >= 0 && size_t(s) < n) {
      sum += acc[size_t(s)];
      indeksy.push_back(s);
    }
  }
  indeksy.clear();  // members after the last -1 keep their own normals
}

void SkinnedMesh::InstantBakeNormals() {
  if (!initialized) return;
  std::fill(normals.begin(), normals.end(), Vector3(0));
  accumulateFaces(normals, 0, triangles.size() / 3);
  finishNormals(normals);
  averageSeams(normals);
  // The target is set as well, or a blend still running in update would pull the normals back to
  // the previous pose.
  std::copy(normals.begin(), normals.end(), normals_target.begin());
  std::copy(normals.begin(), normals.end(), output_mesh->normals.begin());
  output_mesh->markChanged();
}

Routine SkinnedMesh::BakeNormals() {
  for (;;) {
    while (!(normal_adjust_timer > 0)) co_await nextFrame();
    // Sums build up in their own array, apart from the target that update is reading meanwhile.
    std::fill(normals_calculations.begin(), normals_calculations.end(), Vector3(0));
    co_await nextFrame();
    const size_t count = triangles.size() / 3;
    // Each frame takes one slice, and min cuts the last: at 1000 per frame, 2500 triangles would
    // take slices of 1000, 1000 and 500.
    for (size_t t = 0; t < count; t += kTrianglesPerFrame) {
      accumulateFaces(normals_calculations, t, std::min(count, t + size_t(kTrianglesPerFrame)));
      co_await nextFrame();
    }
    finishNormals(normals_calculations);
    averageSeams(normals_calculations);
    std::copy(normals_calculations.begin(), normals_calculations.end(), normals_target.begin());
    co_await nextFrame();
    co_await nextFrame();
  }
}

// Measures the positions the last Freeze wrote, so one must have run since Init; until then they
// are all zero. The bounds are only extended and keep what they already covered.
void SkinnedMesh::CalcPerfectBounds() {
  if (!initialized) return;
  InstantBakeNormals();
  if (vertices.empty()) return;
  Vector3 mn = vertices[0], mx = vertices[0];
  for (const Vector3& v : vertices) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds.encapsulate(mn);
  bounds.encapsulate(mx);
}

}  // namespace glz
