#include "decoration/custom_render_queue.h"

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(CustomRenderQueue, Component) {
  t.field("PrzesuniecieKolejki", &CustomRenderQueue::PrzesuniecieKolejki);
}

void CustomRenderQueue::start() {
  auto* r = getComponent<Renderer>();
  if (!r) return;
  // The renderer's own copy, so strips sharing one material each keep their place.
  auto m = r->material();
  if (!m) return;
  orginal_queue = m->renderQueue();
  m->setRenderQueue(orginal_queue + PrzesuniecieKolejki);
}

}  // namespace glz
