#pragma once
// What the fly-in drawers reach beyond the menu, as ports that the later
// components implement (the current implementation registers itself; none
// reads as null and the drawer simply skips that step):
//   TutorialFlashingPort  the first-pot tutorial's `flashing` switch
//   OrderPreviewMovePort  the order preview, moved to the centre while the
//                         order-sending drawer is open
//   KilnFirePort          the kiln: found among the components of the
//                         drawer's burnControll object
//   ShellSoundPort        the shared sound sources
#include "platform/core/registered_port.h"
#include "platform/core/types.h"

namespace glz {

class TutorialFlashingPort : public RegisteredPort<TutorialFlashingPort> {
public:
  virtual void ToggleFlashing(bool flashing) = 0;

protected:
  TutorialFlashingPort() = default;
  ~TutorialFlashingPort() override = default;
};

class OrderPreviewMovePort : public RegisteredPort<OrderPreviewMovePort> {
public:
  virtual void MoveToCenter() = 0;
  virtual void MoveToSaved() = 0;

protected:
  OrderPreviewMovePort() = default;
  ~OrderPreviewMovePort() override = default;
};

class KilnFirePort {
public:
  virtual ~KilnFirePort() = default;
  // The fire under the finger, at a screen position, as the press begins.
  virtual void StartFire(Vector3 screenPosition) = 0;
  // The ambient fire effect (NormalFX) with its children.
  virtual void SetNormalFXActive(bool active) = 0;
};

class ShellSoundPort : public RegisteredPort<ShellSoundPort> {
public:
  virtual void PlayFireingStart() = 0;

protected:
  ShellSoundPort() = default;
  ~ShellSoundPort() override = default;
};

}  // namespace glz
