#pragma once
// StoreNotice: the ribbon that tells the player their progress is not being
// saved (the disk is full, the store's file is read-only). It shows while the
// preferences store cannot write and hides once the waiting changes are
// written; the store keeps retrying by itself. Lives on an object that
// survives scene loads, with its own camera, so every scene shows it.
#include "platform/core/engine.h"

namespace glz {

class StoreNotice : public Component {
  GLZ_COMPONENT(StoreNotice)
public:
  GameObject* Panel = nullptr;  // shown while saving fails

  void start() override;
  void update() override;

private:
  void show(bool on);
  bool shown_ = false;
};

}  // namespace glz
