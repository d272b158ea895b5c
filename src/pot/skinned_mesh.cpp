#include "pot/skinned_mesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace glz {

GLZ_REGISTER(SkinnedMesh, Component) {
  t.field("sharedMesh", &SkinnedMesh::sharedMesh);
  t.field("bones", &SkinnedMesh::bones);
  t.field("Szew", &SkinnedMesh::Szew);
  t.method("Init", &SkinnedMesh::Init);
  t.method("Freeze", &SkinnedMesh::Freeze);
  t.method("InstantBakeNormals", &SkinnedMesh::InstantBakeNormals);
  t.method("CalcPerfectBounds", &SkinnedMesh::CalcPerfectBounds);
}

void SkinnedMesh::start() { normal_adjust_timer = kBlendFrames; }

void SkinnedMesh::update() {
  if (!initialized) return;
  Freeze();
  if (normal_adjust_timer > 0) {
    for (size_t v = 0; v < normals.size(); ++v) normals[v] = glm::mix(normals[v], normals_target[v], kBlendFactor);
    std::copy(normals.begin(), normals.end(), output_mesh->normals.begin());
    output_mesh->markChanged();
    --normal_adjust_timer;
  }
}

void SkinnedMesh::Init() {
  stopRoutine("BakeNormals");
  output_mesh.reset();
  if (!sharedMesh) {
    Log::error("SkinnedMesh: Init without a pot shape asset on the renderer");
    initialized = false;
    mesh.reset();
    return;
  }
  const std::string& name = sharedMesh->name;
  output_mesh = std::make_shared<glz::Mesh>(*sharedMesh);
  output_mesh->dynamic = true;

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
  for (size_t t = 0; t + 2 < all.size(); t += 3) {
    if (all[t] >= n || all[t + 1] >= n || all[t + 2] >= n) {
      ++dropped;
      continue;
    }
    triangles.insert(triangles.end(), {all[t], all[t + 1], all[t + 2]});
  }
  if (dropped) Log::error(fmt::format("SkinnedMesh: {} has {} triangles past its vertices; left out", name, dropped));

  // An unskinned asset still deforms as one bone at its bind pose.
  const size_t boneCount = std::max<size_t>(bones.size(), 1);
  boneMatrices.assign(boneCount, Vector3(0));
  boneMatrices_prev.assign(boneCount, Vector3(-1, -1, -1));
  bindposes_.assign(boneCount, Matrix4(1.0f));
  for (size_t b = 0; b < boneCount && b < mesh->bindposes.size(); ++b) bindposes_[b] = mesh->bindposes[b];

  ww.resize(n);
  size_t badIndex = 0;
  for (size_t v = 0; v < n; ++v) {
    BoneWeight& bw = bone_weights[v];
    for (int k = 0; k < 4; ++k)
      if (bw.boneIndex[k] < 0 || size_t(bw.boneIndex[k]) >= boneCount) {
        if (bw.weight[k] != 0) ++badIndex;
        bw.boneIndex[k] = 0;
        bw.weight[k] = 0;
      }
    ww[v] = Vector4(bw.weight[0], bw.weight[1], bw.weight[2], bw.weight[3]);
  }
  if (badIndex)
    Log::error(fmt::format("SkinnedMesh: {} has {} weights on bones it does not have ({} bones); ignored", name,
                           badIndex, boneCount));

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

  first_time = true;
  startRoutine("BakeNormals", BakeNormals());
  normal_adjust_timer = 0;
  initialized = true;
}

void SkinnedMesh::PrecalcNormals() {
  std::fill(dzielniki.begin(), dzielniki.end(), 0.0f);
  for (uint32_t i : triangles) dzielniki[i] += 1.0f;
  // A vertex in no triangle keeps 0 instead of 1/0: its sum stays empty.
  for (float& d : dzielniki) d = d > 0 ? 1.0f / d : 0.0f;
}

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
  if (!(total > kMovementThreshold)) return;

  const Vector3* bm = boneMatrices.data();
  const size_t n = vertices.size();
  for (size_t v = 0; v < n; ++v) {
    const auto& bi = bone_weights[v].boneIndex;
    const Vector4& w = ww[v];
    const Vector3 f = w.x * bm[bi[0]] + w.y * bm[bi[1]] + w.z * bm[bi[2]] + w.w * bm[bi[3]];
    const Vector3& p = vertices_in[v];
    vertices[v] = Vector3(p.x * f.x, p.y + f.z, p.z * f.y);
  }
  std::copy(vertices.begin(), vertices.end(), output_mesh->vertices.begin());
  output_mesh->markChanged();

  if (first_time) {
    first_time = false;
    InstantBakeNormals();
  } else {
    normal_adjust_timer = kBlendFrames;
  }
}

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
  for (size_t v = 0; v < acc.size(); ++v) acc[v] *= dzielniki[v];
  for (int v : unreferenced_) acc[size_t(v)] = restNormals_[size_t(v)];
}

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
  std::copy(normals.begin(), normals.end(), normals_target.begin());
  std::copy(normals.begin(), normals.end(), output_mesh->normals.begin());
  output_mesh->markChanged();
}

Routine SkinnedMesh::BakeNormals() {
  for (;;) {
    while (!(normal_adjust_timer > 0)) co_await nextFrame();
    std::fill(normals_calculations.begin(), normals_calculations.end(), Vector3(0));
    co_await nextFrame();
    const size_t count = triangles.size() / 3;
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
