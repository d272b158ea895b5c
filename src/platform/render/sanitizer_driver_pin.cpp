// Builds with the address sanitizer only: the software GL driver is loaded
// once more, never to be unloaded, before the program's first context. Its
// leaks (memory it keeps for the life of the process) are then reported with
// its name when the leak checker runs at exit, after EGL has let go of it, and
// tests/sanitize/lsan.supp can name them; unloaded, they show as an unknown
// module that no suppression can name. Nothing changes in other builds.
#if defined(__SANITIZE_ADDRESS__)
#define GLZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLZ_ASAN 1
#endif
#endif

#ifdef GLZ_ASAN
#include <dlfcn.h>

#include <initializer_list>

namespace {

[[maybe_unused]] const bool pinned = [] {
  for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                           "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
    if (dlopen(path, RTLD_LAZY | RTLD_NODELETE)) return true;
  return false;
}();

}  // namespace
#endif
