#include "platform/window/error_box.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace glz {

bool showErrorBox(const std::string& title, const std::string& text) {
#ifdef __EMSCRIPTEN__
  // The page shows it (glazely_pre.js), over the canvas.
  EM_ASM({ if (Module.glazelyShowError) Module.glazelyShowError(UTF8ToString($0), UTF8ToString($1)); }, title.c_str(),
         text.c_str());
  return true;
#endif
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace glz
