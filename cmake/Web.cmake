# The WebAssembly build (preset `web`, made by scripts/web-build.sh): the
# same libraries as the desktop, built by Emscripten against the wasm builds
# of their dependencies in GLZ_WEB_SYSROOT. Tests, benchmarks, the asset
# tools and the portal are desktop programs and stay out; the assets are the
# native build's, packed beside the program.
set(GLZ_WEB_SYSROOT "$ENV{GLZ_WEB_SYSROOT}" CACHE PATH "wasm builds of the libraries (scripts/web-build.sh)")
if(NOT GLZ_WEB_SYSROOT)
  set(GLZ_WEB_SYSROOT "$ENV{HOME}/.cache/glazely-web/sysroot" CACHE PATH "" FORCE)
endif()
set(GLZ_WEB_NATIVE_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH
  "the generated assets of a native build")
set(GLZ_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(GLZ_BUILD_BENCH OFF CACHE BOOL "" FORCE)

list(APPEND CMAKE_FIND_ROOT_PATH ${GLZ_WEB_SYSROOT})
list(APPEND CMAKE_PREFIX_PATH ${GLZ_WEB_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${GLZ_WEB_SYSROOT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The game catches exceptions (damaged files); Emscripten ignores them unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Routines hand over to each other by symmetric transfer, which the compiler
# makes a tail call; every browser the game supports has wasm tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
