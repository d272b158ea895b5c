// The print package on the generated handle-less pot shape (pot_1000 under
// <build>/assets/meshes/pots; a lathe of the same size when it is missing)
// with a 512 x 512 colour picture, the size the bake layout composes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/engine.h"
#include "platform/mesh/gltf.h"
#include "platform/render/texture.h"
#include "printshop/obj_exporter.h"
#include "printshop/print_package.h"
#include "printshop/print_shop.h"
#include "printshop/printability.h"

namespace glz::bench {
namespace {

// A straight cylinder of radius 1 and height 2.7 with texture coordinates. The extra vertex per
// ring repeats the first position but carries u = 1 instead of 0, so the picture does not run
// backwards across the last segment.
std::shared_ptr<Mesh> lathe(int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  for (int k = 0; k < rings; ++k)
    for (int s = 0; s <= segments; ++s) {
      const float a = 6.2831853f * float(s % segments) / float(segments);
      const float y = 2.7f * float(k) / float(rings - 1);
      m->vertices.push_back({std::cos(a), y, std::sin(a)});
      m->uv.push_back({float(s) / float(segments), float(k) / float(rings - 1)});
    }
  std::vector<uint32_t> tris;
  for (int k = 0; k + 1 < rings; ++k)
    for (int s = 0; s < segments; ++s) {
      // With 64 segments a ring has 65 vertices, so the first quad is 0, 1, 65, 66.
      const uint32_t a = uint32_t(k * (segments + 1) + s), b = a + 1, c = a + uint32_t(segments + 1), d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->subMeshes = {tris};
  return m;
}

// Holds everything the benchmarks share: the shop, one model and one picture, all prepared once in
// the constructor.
struct Fixture {
  PrintShop shop;
  PrintModel model;
  Texture2D colours{512, 512};
  Fixture() {
    Log::setConsole(false);
    auto m = std::make_shared<Mesh>();
    std::string error;
    const auto file = std::filesystem::path(GLZ_BINARY_DIR) / "assets/meshes/pots/pot_1000.glb";
    // A failed load replaces the mesh as well, so nothing half read is kept. The lathe has 65 * 40
    // = 2600 vertices.
    if (!std::filesystem::exists(file) || !loadGltf(file.string(), *m, &error)) m = lathe(64, 40);
    model.mesh = m;
    model.tiling = {1, 0.7f};
    model.offset = {0, 0.3f};
    std::vector<Color32> px(512 * 512);
    // Each channel stays below 256: red runs from 120 to 244 in 32 bands of 16 rows, green from 60
    // to 82, blue from 40 to 89. Pixel 10000 lies in row 19, band 1, and becomes (124, 71, 59).
    for (size_t i = 0; i < px.size(); ++i)  // bands with some grain, like a painted pot
      px[i] = {uint8_t(120 + (i / 512 / 16) * 4), uint8_t(60 + (i * 7 % 23)), uint8_t(40 + (i / 512) % 50), 255};
    colours.setPixels32(px);
    shop.PrintLogoSTexture = makePrintLogo(0);
    shop.PrintLogoMTexture = makePrintLogo(1);
    shop.PrintLogoLTexture = makePrintLogo(2);
  }
};

// Built on the first call and kept for the whole run; each benchmark calls it before its loop, so
// loading is never timed.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ObjText(benchmark::State& state) {
  Fixture& f = fixture();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = f.shop.objText(f.model);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["vertices"] = double(f.model.mesh->vertices.size());
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ObjText)->Unit(benchmark::kMillisecond);

void BM_Jpeg95(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(print_package::jpeg(&f.colours));
}
BENCHMARK(BM_Jpeg95)->Unit(benchmark::kMillisecond);

void BM_ZipOfObj(benchmark::State& state) {
  Fixture& f = fixture();
  // Made once ahead of the loop, so that only the packing is measured.
  const std::string obj = f.shop.objText(f.model);
  for (auto _ : state) benchmark::DoNotOptimize(print_package::zip({{"design.obj", obj}, {"design.mtl", f.shop.mtl}}));
}
BENCHMARK(BM_ZipOfObj)->Unit(benchmark::kMillisecond);

void BM_WholeTexturePackage(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) f.shop.CreateTextureZIP(f.model, f.colours);
  // CreateTextureZIP leaves its result in the shared shop, so this is the size of the last
  // package.
  state.counters["bytes"] = double(f.shop.texture_zip.size());
}
BENCHMARK(BM_WholeTexturePackage)->Unit(benchmark::kMillisecond);

void BM_PrintabilityVerdict(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(f.shop.verdict(f.model));
}
// Three fixed iterations replace the library's own search for a count, which bounds the time this
// case takes.
BENCHMARK(BM_PrintabilityVerdict)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace glz::bench
