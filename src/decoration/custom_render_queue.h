#pragma once
// CustomRenderQueue: moves its renderer's material in the draw order by a
// designer-set offset, so the decoration layers (clay, bands, strips) stack
// as authored. The authored queue is remembered.
#include "platform/core/engine.h"

namespace glz {

class CustomRenderQueue : public Component {
  GLZ_COMPONENT(CustomRenderQueue)
public:
  int PrzesuniecieKolejki = 0;
  int orginal_queue = 0;

  void start() override;
};

}  // namespace glz
