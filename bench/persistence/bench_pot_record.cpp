// Writing and reading the largest pot record the game makes: 32 bands, 32
// strips, 7 scales, and full undo histories (11 snapshots of the whole 8x64
// colour texture, 11 snapshots of the strips). Target: each under 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "persistence/pot_xml.h"

namespace {

glz::DzbanekSave fullRecord() {
  // Paint the way a player does: a few colours with 8-bit steps (r/255 …),
  // so the text holds the digits a real record holds.
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 16) % 256) / 255.0f;
  };
  glz::DzbanekSave r;
  r.history_updated = true;
  r.guid_name = "0f8fad5b-d9cb-469f-a165-70867728950e";
  r.glinka_id = 14;
  r.ornament_id = 1003;
  r.height = 0.87654321f;
  for (int s = 0; s < 11; ++s) {
    std::vector<glm::vec4> snapshot;
    for (int p = 0; p < 8 * 64; ++p) snapshot.emplace_back(next(), next(), next(), 1.0f);
    r.historia_farby.push_back(snapshot);
    std::vector<glz::PasekWzorkow> strips;
    for (int p = 0; p < glz::kPotStripCount; ++p) strips.push_back({(p * 7 + s) % 5 - 1, p % 4});
    r.historia_wzorkow.push_back(strips);
  }
  r.save_farby.emplace();
  for (int i = 0; i < glz::kPotBandCount; ++i) r.save_farby->emplace_back(next(), next(), next(), 1.0f);
  for (int p = 0; p < glz::kPotStripCount; ++p) r.save_wzorkow[static_cast<size_t>(p)] = {200 + p, p % 3};
  for (int i = 0; i < glz::kPotControlPointCount; ++i)
    r.Skale[static_cast<size_t>(i)] = {0.5f + 0.07f * static_cast<float>(i), 1.0f, 0.5f + 0.07f * static_cast<float>(i)};
  r.save_id = 17;
  r.bump_id = 3;
  r.version = 1;
  return r;
}

void BM_ToXmlFullRecord(benchmark::State& state) {
  const glz::DzbanekSave record = fullRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = glz::toXml(record);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["KB"] = static_cast<double>(bytes) / 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ToXmlFullRecord)->Unit(benchmark::kMillisecond);

void BM_FromXmlFullRecord(benchmark::State& state) {
  const std::string text = glz::toXml(fullRecord());
  for (auto _ : state) {
    std::optional<glz::DzbanekSave> record = glz::fromXml(text);
    if (!record) std::abort();
    benchmark::DoNotOptimize(record->historia_farby.data());
  }
  state.counters["KB"] = static_cast<double>(text.size()) / 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FromXmlFullRecord)->Unit(benchmark::kMillisecond);

// The same record in a layout the fast reader leaves to pugixml (here a
// comment after the declaration): what a record from another writer costs.
void BM_FromXmlFullRecordThroughPugixml(benchmark::State& state) {
  std::string text = glz::toXml(fullRecord());
  text.insert(text.find('\n') + 1, "<!-- written elsewhere -->\n");
  for (auto _ : state) {
    std::optional<glz::DzbanekSave> record = glz::fromXml(text);
    if (!record) std::abort();
    benchmark::DoNotOptimize(record->historia_farby.data());
  }
}
BENCHMARK(BM_FromXmlFullRecordThroughPugixml)->Unit(benchmark::kMillisecond);

// The float text alone, on the same kind of values (most of the record's bytes).
void BM_FormatRecordFloat(benchmark::State& state) {
  float v = 0.0f;
  for (auto _ : state) {
    std::string s = glz::formatRecordFloat(v);
    benchmark::DoNotOptimize(s.data());
    v += 1.0f / 255.0f;
    if (v > 1.0f) v = 0.0f;
  }
}
BENCHMARK(BM_FormatRecordFloat);

void BM_ParseRecordFloat(benchmark::State& state) {
  const char* texts[] = {"0.003921569", "0.5019608", "1", "0", "0.8765432", "1E-05"};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(glz::parseRecordFloat(texts[i++ % 6]));
  }
}
BENCHMARK(BM_ParseRecordFloat);

}  // namespace
