#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace glz::test {

// Every hook appends "<name>.<hook>" to one shared journal.
class Probe : public Component {
  GLZ_COMPONENT(Probe)
public:
  static std::vector<std::string>& journal();
  std::string Label = "probe";
  int Count = 0;
  float Speed = 0;
  Vector3 Offset{0, 0, 0};
  Color Tint;
  GameObject* Target = nullptr;
  Probe* Buddy = nullptr;
  std::vector<Transform*> Points;

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  void Ping() { note("Ping"); }
  void SetCount(int n) { Count = n; note("SetCount"); }
  void Tick() { ++Count; note("Tick"); }

private:
  void note(const char* hook) { journal().push_back(Label + "." + hook); }
};

// A manager for the instance rule.
class Boss : public Component, public Manager<Boss> {
  GLZ_COMPONENT(Boss)
};

}  // namespace glz::test
