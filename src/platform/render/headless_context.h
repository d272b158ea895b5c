#pragma once
// A GL context without a display: EGL's surfaceless platform of Mesa
// (software rendering through llvmpipe), an RGBA8 config chosen explicitly,
// and a framebuffer object standing for the screen.
#include <string>

namespace glz {

class HeadlessContext {
public:
  HeadlessContext() = default;
  ~HeadlessContext();
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;

  // Creates the context, makes it current, starts Graphics and sets the
  // screen (Screen and Graphics) to width x height. False with a reason.
  // gles: an OpenGL ES 3.0 context, as the web build will have (shader checks).
  bool create(int width, int height, std::string* error = nullptr, bool gles = false);
  // New screen size; the picture is lost.
  bool resize(int width, int height);
  void destroy();
  bool valid() const { return context_ != nullptr; }

private:
  friend class HeadlessLending;
  bool makeScreen(int width, int height);

  void* display_ = nullptr;
  void* config_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace glz
