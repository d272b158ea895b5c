// Engine overhead of a frame, and message delivery over a deep hierarchy.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace glz::bench {

class Idle : public Component {
  GLZ_COMPONENT(Idle)
public:
  int hits = 0;
  void update() override {}
  void Ping() { ++hits; }
};

GLZ_REGISTER(Idle, Component) { t.method("Ping", &Idle::Ping); }

static void BM_FrameOf2000EmptyComponents(benchmark::State& state) {
  Log::setConsole(false);
  World world;
  for (int i = 0; i < 2000; ++i) GameObject::create("o").addComponent<Idle>();
  world.step(0.016f);  // starts them
  for (auto _ : state) world.step(0.016f);
  state.counters["components"] = 2000;
}
BENCHMARK(BM_FrameOf2000EmptyComponents)->Unit(benchmark::kMicrosecond);

static void BM_BroadcastOver500Objects(benchmark::State& state) {
  Log::setConsole(false);
  World world;
  GameObject& root = GameObject::create("root");
  // Ten branches of fifty objects, each object one level below the last.
  int made = 1;
  for (int b = 0; b < 10; ++b) {
    Transform* parent = &root.transform();
    for (int d = 0; d < 50 && made < 500; ++d, ++made) {
      GameObject& o = GameObject::create("n", parent);
      o.addComponent<Idle>();
      parent = &o.transform();
    }
  }
  world.step(0.016f);
  for (auto _ : state) root.broadcastMessage("Ping", 1);
  state.counters["objects"] = made;
}
BENCHMARK(BM_BroadcastOver500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace glz::bench
