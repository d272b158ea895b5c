// The deformable pot's per-frame cost: Freeze (vertex update) against a plain
// copy of the arrays it touches, and the full normal computation. Runs on a
// lathe pot of the shipped size and on every generated pot shape asset found
// under <build>/assets/meshes/pots (or $GLZ_POT_ASSETS).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "decoration/materialy_ornament.h"
#include "pot/skinned_mesh.h"
#if __has_include("platform/mesh/gltf.h")
#include <nlohmann/json.hpp>

#include "platform/mesh/gltf.h"
// Turns on loadPot and the asset loop in main; where the glTF header is absent, both drop out and
// the two lathe pots are the whole run.
#define GLZ_BENCH_POT_ASSETS 1
#endif

namespace glz::bench {
namespace {

// A closed-ish lathe wall: rings of segments + 1 vertices (u seam), weights
// spread over the two nearest of seven bones spaced 0.45 apart.
std::shared_ptr<Mesh> lathe(int segments, int rings) {
  // Needs at least two rings, since y divides by rings - 1. 40 segments and 64 rings give 41 * 64
  // = 2624 vertices and 40 * 63 * 2 = 5040 triangles.
  auto m = std::make_shared<Mesh>();
  m->name = "lathe " + std::to_string(segments) + "x" + std::to_string(rings);
  const float height = 2.7f;
  for (int k = 0; k < rings; ++k)
    for (int s = 0; s <= segments; ++s) {
      // The modulo gives the last vertex of a ring the angle 0 again, so both sides of the seam
      // have exactly equal positions; 6.2831853f itself would leave a rounding gap.
      const float a = 6.2831853f * float(s % segments) / float(segments);
      const float y = height * float(k) / float(rings - 1);
      const float r = 1.0f + 0.3f * std::sin(y * 2.0f);
      m->vertices.push_back({r * std::cos(a), y, r * std::sin(a)});
      m->normals.push_back({std::cos(a), 0, std::sin(a)});
      const float t = y / 0.45f;
      // The clamps keep the indices within the seven bones: near the top, at y = 2.7, t reaches
      // about 6 and b0 + 1 would name bone 7.
      const int b0 = std::min(int(t), 6), b1 = std::min(b0 + 1, 6);
      BoneWeight w;
      w.boneIndex = {b0, b1, std::max(b0 - 1, 0), std::min(b1 + 1, 6)};
      const float f = t - float(b0);
      // The four weights sum to 1. At y = 0.675, t is 1.5, so bones 1 and 2 get 0.4 each and their
      // outer neighbours 0 and 3 get 0.1 each.
      w.weight = {0.8f * (1 - f), 0.8f * f, 0.1f, 0.1f};
      m->boneWeights.push_back(w);
    }
  std::vector<uint32_t> tris;
  const int row = segments + 1;
  for (int k = 0; k + 1 < rings; ++k)
    for (int s = 0; s < segments; ++s) {
      // Two triangles per quad, sharing the edge b-c. With 40 segments a row is 41 vertices, so
      // the first quad is 0, 1, 41, 42 and gives (0, 41, 1) and (1, 41, 42).
      const uint32_t a = uint32_t(k * row + s), b = a + 1, c = a + uint32_t(row), d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->subMeshes.push_back(std::move(tris));
  // A bind pose is the inverse of the bone's rest placement; Pot inverts it again to put the bones
  // back at heights 0 to 2.7.
  for (int i = 0; i < 7; ++i)
    m->bindposes.push_back(glm::inverse(glm::translate(Matrix4(1.0f), Vector3(0, 0.45f * float(i), 0))));
  return m;
}

#ifdef GLZ_BENCH_POT_ASSETS
// A generated pot shape and the seam list it carries in its extras.
std::shared_ptr<Mesh> loadPot(const std::filesystem::path& file, std::vector<int>& szew) {
  auto m = std::make_shared<Mesh>();
  std::string error;
  if (!loadGltf(file.string(), *m, &error)) {
    std::fprintf(stderr, "bench_pot: %s: %s\n", file.string().c_str(), error.c_str());
    return nullptr;
  }
  m->name = file.stem().string();
  szew.clear();
  // Parsing with exceptions off turns malformed extras into a value that is not an object, so the
  // seam list stays empty and Pot computes one from the vertices.
  auto extras = nlohmann::json::parse(m->extras.empty() ? std::string("{}") : m->extras, nullptr, false);
  if (extras.is_object() && extras.contains("szew") && extras["szew"].is_array())
    for (const auto& v : extras["szew"]) szew.push_back(v.get<int>());
  return m;
}
#endif

// A pot on seven bones, initialised and settled.
struct Pot {
  // Has to exist before the constructor body creates its objects; each Pot brings its own world,
  // so no benchmark sees bones another one moved.
  World world;
  std::shared_ptr<Mesh> asset;
  std::vector<Transform*> bones;
  SkinnedMesh* sm = nullptr;

  Pot(std::shared_ptr<Mesh> m, std::vector<int> szew) : asset(std::move(m)) {
    Log::setConsole(false);
    GameObject& root = GameObject::create("pot");
    // At least one bone is made even for a mesh without bind poses, so the size() - 1 in freeze
    // and shapingFrame cannot wrap around.
    for (size_t i = 0; i < std::max<size_t>(asset->bindposes.size(), 1); ++i) {
      GameObject& b = GameObject::create("bone", &root.transform());
      if (i < asset->bindposes.size()) {
        const Matrix4 rest = glm::inverse(asset->bindposes[i]);
        // Column 3 of a glm matrix is its translation; rotation and scale of the rest pose are not
        // carried over.
        b.transform().setLocalPosition(Vector3(rest[3]));
      }
      bones.push_back(&b.transform());
    }
    sm = &root.addComponent<SkinnedMesh>();
    world.step(0.016f);
    sm->sharedMesh = asset;
    sm->bones = bones;
    // An empty list means the mesh brought no seam, as with the lathes. Mesh, bones and seam are
    // all set before Init and the first Freeze.
    sm->Szew = szew.empty() ? computeSzew(asset->vertices) : std::move(szew);
    sm->Init();
    sm->Freeze();
    // 40 steps of 0.016 come to 0.64 s of world time, spent here so that it stays out of the
    // measured loops.
    for (int i = 0; i < 40; ++i) world.step(0.016f);
  }
  size_t triangles() const { return sm->triangles.size() / 3; }
};

void counters(benchmark::State& state, const Pot& pot) {
  state.counters["vertices"] = double(pot.sm->vertexCount);
  state.counters["triangles"] = double(pot.triangles());
}

void freeze(benchmark::State& state, const std::shared_ptr<Mesh>& m, const std::vector<int>& szew) {
  Pot pot(m, szew);
  // Bone 3 is the middle one of seven; a shape with fewer bones uses its last.
  Transform& b = *pot.bones[std::min<size_t>(3, pot.bones.size() - 1)];
  float s = 1.0f;
  for (auto _ : state) {
    // The exact float comparison holds because s only ever takes these two literals.
    s = s == 1.0f ? 1.2f : 1.0f;  // moves the bone every time
    b.setLocalScale({s, 1, s});
    pot.sm->Freeze();
    benchmark::DoNotOptimize(pot.sm->vertices.data());
  }
  counters(state, pot);
}

// What memcpy does with the same bytes: each array Freeze reads copied into a
// buffer of its size, and the result copied into the output mesh.
void copyArrays(benchmark::State& state, const std::shared_ptr<Mesh>& m, const std::vector<int>& szew) {
  Pot pot(m, szew);
  const SkinnedMesh& sm = *pot.sm;
  // The buffers are allocated before the loop, so only the copying is timed.
  std::vector<Vector3> a(sm.vertices_in.size()), out(sm.vertices.size());
  std::vector<BoneWeight> bw(sm.bone_weights.size());
  std::vector<Vector4> w(sm.ww.size());
  for (auto _ : state) {
    std::memcpy(static_cast<void*>(a.data()), sm.vertices_in.data(), a.size() * sizeof(Vector3));
    std::memcpy(static_cast<void*>(bw.data()), sm.bone_weights.data(), bw.size() * sizeof(BoneWeight));
    std::memcpy(static_cast<void*>(w.data()), sm.ww.data(), w.size() * sizeof(Vector4));
    std::memcpy(static_cast<void*>(out.data()), sm.vertices.data(), out.size() * sizeof(Vector3));
    std::memcpy(static_cast<void*>(pot.sm->output_mesh->vertices.data()), out.data(), out.size() * sizeof(Vector3));
    // Makes the compiler treat the copied bytes as read, so it cannot drop copies whose results
    // nobody uses.
    benchmark::ClobberMemory();
  }
  counters(state, pot);
}

// The least a vertex update moves: rest positions in, deformed positions out
// into our array and the output mesh's.
void copyPositions(benchmark::State& state, const std::shared_ptr<Mesh>& m, const std::vector<int>& szew) {
  Pot pot(m, szew);
  SkinnedMesh& sm = *pot.sm;
  for (auto _ : state) {
    // The length comes from vertices, so vertices_in and the output mesh must hold at least as
    // many elements.
    std::memcpy(static_cast<void*>(sm.vertices.data()), sm.vertices_in.data(), sm.vertices.size() * sizeof(Vector3));
    std::memcpy(static_cast<void*>(sm.output_mesh->vertices.data()), sm.vertices.data(),
                sm.vertices.size() * sizeof(Vector3));
    benchmark::ClobberMemory();
  }
  counters(state, pot);
}

// No bone is touched between calls; set beside freeze, this shows what a moved bone adds to the
// cost.
void freezeStill(benchmark::State& state, const std::shared_ptr<Mesh>& m, const std::vector<int>& szew) {
  Pot pot(m, szew);
  for (auto _ : state) pot.sm->Freeze();
  counters(state, pot);
}

void normals(benchmark::State& state, const std::shared_ptr<Mesh>& m, const std::vector<int>& szew) {
  Pot pot(m, szew);
  for (auto _ : state) {
    pot.sm->InstantBakeNormals();
    benchmark::DoNotOptimize(pot.sm->normals.data());
  }
  counters(state, pot);
}

// One frame of shaping: a bone moves, update() deforms and blends, the
// background pass takes its batch.
void shapingFrame(benchmark::State& state, const std::shared_ptr<Mesh>& m, const std::vector<int>& szew) {
  Pot pot(m, szew);
  Transform& b = *pot.bones[std::min<size_t>(3, pot.bones.size() - 1)];
  float s = 1.0f;
  for (auto _ : state) {
    // Widens by 1 % where freeze uses 20 %, and goes through world.step, so the engine's own cost
    // of a frame is part of the figure.
    s = s == 1.0f ? 1.01f : 1.0f;
    b.setLocalScale({s, 1, s});
    pot.world.step(0.016f);
  }
  counters(state, pot);
}

void registerAll(const std::string& label, std::shared_ptr<Mesh> m, std::vector<int> szew) {
  using Fn = void (*)(benchmark::State&, const std::shared_ptr<Mesh>&, const std::vector<int>&);
  const std::pair<const char*, Fn> kinds[] = {{"Freeze", freeze},
                                              {"CopySameArrays", copyArrays},
                                              {"CopyPositions", copyPositions},
                                              {"FreezeBonesStill", freezeStill},
                                              {"FullNormalPass", normals},
                                              {"ShapingFrame", shapingFrame}};
  // Names come out as "Freeze/lathe41x64". The lambda holds its own copies of the mesh pointer and
  // seam list, because it runs long after the caller's locals are gone. Its Pot is built anew on
  // each call, outside the timed loop.
  for (const auto& [name, fn] : kinds)
    benchmark::RegisterBenchmark((std::string(name) + "/" + label).c_str(),
                                 [fn = fn, m, szew](benchmark::State& st) { fn(st, m, szew); })
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace
}  // namespace glz::bench

// Every case has to be registered before RunSpecifiedBenchmarks, which picks from the registered
// ones by the command-line filter.
int main(int argc, char** argv) {
  using namespace glz::bench;
  registerAll("lathe41x64", lathe(40, 64), {});
  registerAll("lathe81x128", lathe(80, 128), {});
#ifdef GLZ_BENCH_POT_ASSETS
  std::filesystem::path dir = std::getenv("GLZ_POT_ASSETS") ? std::getenv("GLZ_POT_ASSETS")
                                                            : GLZ_BINARY_DIR "/assets/meshes/pots";
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code overload a missing folder yields an empty range instead of an exception,
  // leaving just the lathes.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".glb" || e.path().extension() == ".gltf") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the report's order the same between runs.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    std::vector<int> szew;
    // A shape that fails to load has been reported on stderr by loadPot and is skipped; the rest
    // still run.
    if (auto m = loadPot(f, szew)) registerAll(f.stem().string(), m, szew);
  }
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
