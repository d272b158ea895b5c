// The order frame re-scores the pot on the wheel every frame while shaping
// (and after each change while painting): one shape and one decoration score
// against the richest ordered pot of the story. Target: well under 10 µs, so
// the live stars cost nothing beside a frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mail/order_score.h"
#include "persistence/pot_xml.h"

namespace {

glz::DzbanekSave orderedPot() {
  std::ifstream in(GLZ_SOURCE_DIR "/assets/_emails/English/mail 21 Palace/dzbanek.xml");
  std::stringstream text;
  text << in.rdbuf();
  auto pot = glz::fromXml(text.str());
  if (!pot) {
    std::fprintf(stderr, "bench_order: the palace order's pot record does not parse\n");
    std::abort();
  }
  return *pot;
}

void BM_ShapeScore(benchmark::State& state) {
  const glz::DzbanekSave ordered = orderedPot();
  std::array<glz::Vector3, glz::kPotControlPointCount> scales{};
  for (size_t i = 0; i < scales.size(); ++i) scales[i] = {0.6f + 0.05f * float(i), 1, 0.6f + 0.05f * float(i)};
  for (auto _ : state)
    benchmark::DoNotOptimize(glz::order::shapeSimilarity(ordered, 0.8f, scales, true, ordered.ornament_id));
}
BENCHMARK(BM_ShapeScore);

void BM_PaintScore(benchmark::State& state) {
  const glz::DzbanekSave ordered = orderedPot();
  std::vector<glz::Color> colors(glz::kPotBandCount, glz::Color(0.8f, 0.2f, 0.1f, 1));
  std::vector<glz::PasekWzorkow> strips(glz::kPotStripCount);
  for (int i = 0; i < glz::kPotStripCount; ++i) strips[size_t(i)] = {i % 3 == 0 ? 203 : -1, i % 4};
  for (auto _ : state) benchmark::DoNotOptimize(glz::order::paintSimilarity(ordered, colors, strips));
}
BENCHMARK(BM_PaintScore);

}  // namespace
