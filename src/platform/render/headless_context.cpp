#include "platform/render/headless_context.h"

#ifndef __EMSCRIPTEN__
#include <epoxy/egl.h>
#endif

#include "platform/render/compile_ahead.h"
#include "platform/render/gl.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"

namespace glz {

HeadlessContext::~HeadlessContext() { destroy(); }

#ifdef __EMSCRIPTEN__

bool HeadlessContext::create(int, int, std::string* error, bool) {
  if (error) *error = "no headless rendering in the browser";
  return false;
}
bool HeadlessContext::resize(int, int) { return false; }
void HeadlessContext::destroy() {}
bool HeadlessContext::makeScreen(int, int) { return false; }

#else

namespace {
// Gives back false so that a caller can set the reason and leave in one return; a null error is
// allowed.
bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

const EGLint kGlAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                           EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
const EGLint kEsAttrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
}  // namespace

// The stand-in draws into a framebuffer of its own holding the screen's two
// renderbuffers (shared objects); the worker draws into the main context's
// own screen framebuffer, which has the same formats.
class HeadlessLending final : public ContextLending {
public:
  explicit HeadlessLending(HeadlessContext& owner) : owner_(owner) {}
  bool lend(unsigned& screenFramebuffer) override {
    EGLDisplay dpy = owner_.display_;
    standIn_ = eglCreateContext(dpy, owner_.config_, owner_.context_, owner_.gles_ ? kEsAttrs : kGlAttrs);
    if (standIn_ == EGL_NO_CONTEXT) return false;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, standIn_)) {
      eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, owner_.context_);
      eglDestroyContext(dpy, standIn_);
      standIn_ = EGL_NO_CONTEXT;
      return false;
    }
    // Framebuffer objects are not shared between contexts, so the main context's fbo_ cannot be
    // used here.
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, owner_.color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, owner_.depth_);
    // A new context starts with the depth test off and GL_LESS; this repeats what
    // Graphics::start() set on the main one.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    screenFramebuffer = fbo_;
    return true;
  }
  bool toMain() override {
    if (!eglMakeCurrent(owner_.display_, EGL_NO_SURFACE, EGL_NO_SURFACE, owner_.context_)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, owner_.fbo_);
    return true;
  }
  void toStandIn() override {
    eglMakeCurrent(owner_.display_, EGL_NO_SURFACE, EGL_NO_SURFACE, standIn_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  bool take() override {
    if (!eglMakeCurrent(owner_.display_, EGL_NO_SURFACE, EGL_NO_SURFACE, owner_.context_)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, owner_.fbo_);
    return true;
  }
  // A context can be current on only one thread at a time, so it is let go here before another
  // thread can take it.
  void giveBack() override { eglMakeCurrent(owner_.display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }
  void restore() override {
    EGLDisplay dpy = owner_.display_;
    glFinish();  // the stand-in's frame is in the renderbuffers
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, owner_.context_);
    eglDestroyContext(dpy, standIn_);
    standIn_ = EGL_NO_CONTEXT;
    glBindFramebuffer(GL_FRAMEBUFFER, owner_.fbo_);
  }

private:
  HeadlessContext& owner_;
  EGLContext standIn_ = EGL_NO_CONTEXT;
  GLuint fbo_ = 0;
};

bool HeadlessContext::create(int width, int height, std::string* error, bool gles) {
  destroy();
  // Without a display the default EGL display fails; Mesa's surfaceless one works.
  EGLDisplay dpy = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (dpy == EGL_NO_DISPLAY) return fail(error, "no EGL surfaceless display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) return fail(error, "EGL did not initialise");
  // Stored only after initialising, so that destroy() terminates a display that was really
  // started.
  display_ = dpy;
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                           EGL_ALPHA_SIZE, 8, EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                           EGL_NONE};
  EGLConfig configs[64];
  EGLint n = 0;
  eglChooseConfig(dpy, wanted, configs, 64, &n);
  // 10:10:10:2 sorts before 8:8:8:8; take the first exact RGBA8 one.
  EGLConfig config = nullptr;
  // The sizes asked for are minimums, so the true sizes are read back; when n is 0 the loop is
  // skipped and config stays null.
  for (EGLint i = 0; i < n && !config; ++i) {
    EGLint r = 0, g = 0, b = 0, a = 0;
    eglGetConfigAttrib(dpy, configs[i], EGL_RED_SIZE, &r);
    eglGetConfigAttrib(dpy, configs[i], EGL_GREEN_SIZE, &g);
    eglGetConfigAttrib(dpy, configs[i], EGL_BLUE_SIZE, &b);
    eglGetConfigAttrib(dpy, configs[i], EGL_ALPHA_SIZE, &a);
    if (r == 8 && g == 8 && b == 8 && a == 8) config = configs[i];
  }
  if (!config) {
    destroy();
    return fail(error, "no RGBA8 EGL config");
  }
  // eglCreateContext makes a context for the API bound on this thread, so the binding has to come
  // first.
  if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    destroy();
    return fail(error, gles ? "EGL has no OpenGL ES" : "EGL has no desktop OpenGL");
  }
  EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, gles ? kEsAttrs : kGlAttrs);
  if (ctx == EGL_NO_CONTEXT) {
    destroy();
    return fail(error, gles ? "EGL could not create a GLES 3.0 context" : "EGL could not create a GL 3.3 core context");
  }
  // Stored before the steps below, as destroy() in their failure branches frees only what the
  // members hold.
  context_ = ctx;
  config_ = config;
  gles_ = gles;
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    destroy();
    return fail(error, "EGL could not make the context current");
  }
  if (!Graphics::start(gles)) {
    destroy();
    return fail(error, "the GL context does not answer");
  }
  if (!makeScreen(width, height)) {
    destroy();
    return fail(error, "the off-screen framebuffer could not be made");
  }
  CompileAhead::setLending(this, std::make_unique<HeadlessLending>(*this));
  return true;
}

bool HeadlessContext::makeScreen(int width, int height) {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // An incomplete framebuffer returns here, before Graphics and Screen are told of the new size;
  // the old screen is already gone.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Graphics::setScreenTarget(fbo_, width, height);
  Screen::setSize(width, height);
  return true;
}

bool HeadlessContext::resize(int width, int height) {
  CompileAhead::stop();  // the screen is the main context's
  return context_ && makeScreen(width, height);
}

void HeadlessContext::destroy() {
  if (context_) {
    CompileAhead::clearLending(this);
    // Needs the context still current, since GL objects are released here and just below; only
    // then is it let go and destroyed.
    Graphics::stop();
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    Graphics::setScreenTarget(0, 0, 0);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = nullptr;
  }
  // Checked apart from context_, because create() can fail with a display but no context. The
  // cleared handles make a second destroy() do nothing.
  if (display_) {
    eglTerminate(display_);
    display_ = nullptr;
  }
}

#endif

}  // namespace glz
