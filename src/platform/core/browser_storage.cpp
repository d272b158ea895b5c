#include "platform/core/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace glz {
namespace {
bool gChanged = false;
}

void BrowserStorage::noteChanged() { gChanged = true; }

void BrowserStorage::syncIfChanged() {
  if (!gChanged) return;
  gChanged = false;
#ifdef __EMSCRIPTEN__
  // glazelyPersist (web/glazely_pre.js) runs FS.syncfs and queues a
  // second one when a copy is already under way.
  EM_ASM({
    if (Module.glazelyPersist) Module.glazelyPersist();
  });
#endif
}

}  // namespace glz
