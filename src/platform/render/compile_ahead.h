#pragma once
// The software renderer (Mesa's llvmpipe) builds machine code for a program
// the first time it draws with it in a given state: 30-150 ms for one lit
// draw, longer than a frame, and it cannot be split. That code belongs to the
// context that drew, so it is built in the main context itself, on a worker
// thread: the splash draws in a stand-in context that shares the main one's
// programs, textures and buffers, and the main context is lent to a worker,
// which makes each draw the workshop will make once, out of sight (an empty
// scissor). When the workshop first draws, the main context comes back to
// the main thread with its code built.
//
// Nothing here changes a pixel: the worker's draws touch none, and the
// stand-in draws the same splash into the same screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/shader.h"

namespace glz {

// What the owner of the main context (the window, the headless context)
// provides for lending it.
class ContextLending {
public:
  virtual ~ContextLending() = default;
  // Main thread, the main context current and its work finished: makes a
  // stand-in that shares its objects current on the screen instead, and
  // gives the stand-in's screen framebuffer. False: the main context stays.
  virtual bool lend(unsigned& screenFramebuffer) = 0;
  // Main thread, lent and no worker having it: the main context current on
  // the screen for a while (a render target's drawing), then the stand-in again.
  virtual bool toMain() = 0;
  virtual void toStandIn() = 0;
  // Worker thread: makes the lent main context current there, off screen,
  // with a framebuffer of the screen's formats bound. False: nothing is.
  virtual bool take() = 0;
  // Worker thread: lets go of the main context.
  virtual void giveBack() = 0;
  // Main thread, after giveBack: the main context is current on the screen
  // again and the stand-in is gone.
  virtual void restore() = 0;
};

// One draw as the main thread will make it: the program, its fixed state and
// the texture bound to each of its units (GL names). vao 0: the renderer's
// vertex layout (the worker brings a triangle of its own); else that vertex
// array, drawn as a strip of four (a post pass's quad). prepare, when set,
// runs first on the worker, in the main context, and fills in the rest (for
// a pass whose vertex array must be made in that context); false skips it.
struct WarmDraw {
  std::function<bool(WarmDraw&)> prepare;
  static constexpr int kUnits = 8;
  unsigned program = 0;
  unsigned vao = 0;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool zWrite = true, zTest = true;
  bool depthEnabled = true;  // false: GL_DEPTH_TEST off (post passes)
  int textureCount = 0;
  struct Bound {
    int unit;
    unsigned texture;
  } textures[kUnits]{};
};

class CompileAhead {
public:
  // The owner of the main context offers it for lending; it withdraws the
  // offer (after Graphics::stop) before its context goes.
  static void setLending(const void* owner, std::unique_ptr<ContextLending> lending);
  static void clearLending(const void* owner);
  // True when lending pays: the renderer is the software one, which builds
  // its code at the first draw, and the main context can be lent.
  static bool available();
  // Main thread: the stand-in is made current in place of the main context
  // (a splash's first frame, so that the splash draws in it throughout).
  // False, and the main context stays, when it cannot be.
  static bool lend();
  // Main thread, with every program and texture the draws use uploaded:
  // lends the main context (if not yet) and makes the draws on a worker.
  // False when it cannot be lent or a worker has it already.
  static bool start(std::vector<WarmDraw> draws);
  // The stand-in is current on the main thread (not between beginMain and endMain).
  static bool lent();
  // A worker has the main context.
  static bool working();
  // Main thread, once a frame while working: sleeps out the rest of a 30th
  // of a second since the last call, so that the splash's frames (drawn
  // without a swap that waits, off screen or on a software display) leave
  // the processor to the worker instead of drawing the same splash faster.
  static void paceFrame();
  // Bumped at every lending: vertex arrays made in a stand-in carry it.
  static uint32_t lendings();
  // The main context current on the main thread for drawing only it can do
  // (a render target: its framebuffer is the main context's) while the
  // splash otherwise draws in the stand-in; a worker that has the main
  // context stops first. endMain() goes back to the stand-in. Both do
  // nothing when not lent.
  static void beginMain();
  static void endMain();
  // Main thread: the main context back now; a worker stops after the draw
  // it is making. For drawing that only the main context can do (the whole
  // scene, render targets, post passes) and before the context goes.
  static void stop();
  // How long the worker's draws took, for the log and benchmarks.
  static double lastSeconds();
};

}  // namespace glz
