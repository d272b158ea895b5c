#include "platform/render/compile_ahead.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "platform/core/log.h"
#include "platform/jobs/jobs.h"
#include "platform/render/gl.h"
#include "platform/render/gl_state.h"
#include "platform/render/graphics.h"

namespace glz {
namespace {

// A 30th of a second: a splash frame on the software renderer is 10-15 ms of
// both cores at a phone's size; the warm-up drawn on the main thread left
// the splash about 25 frames a second.
constexpr int kPaceMicroseconds = 33333;

struct Run {
  std::vector<WarmDraw> draws;
  std::atomic<bool> cancel{false};
  // Queued, then running and done on the worker; abandoned when stopped
  // before a worker took it (a shut-down pool drops queued work).
  enum Phase { Queued, Running, Done, Abandoned };
  std::atomic<int> phase{Queued};
  double seconds = 0;  // written by the worker before Done
  size_t made = 0;
  bool took = false;
};

struct AheadState {
  const void* owner = nullptr;
  std::unique_ptr<ContextLending> lending;
  bool lent = false;
  bool onMain = false;  // between beginMain and endMain
  uint32_t lendings = 0;
  std::shared_ptr<Run> run;  // while a worker has the main context
  std::shared_ptr<Job> job;
  unsigned screenFramebuffer = 0;  // the main context's, given back on restore
  unsigned standInScreen = 0;
  int screenWidth = 0, screenHeight = 0;
  double lastSeconds = 0;
  std::chrono::steady_clock::time_point lastPace{};
};

AheadState& state() {
  static AheadState s;
  return s;
}

// Worker thread, the main context current: every draw once, out of sight.
// The vertex layout is the renderer's (position, normal, uv, colour bytes:
// 36 bytes), so the vertex stage's code is the one the renderer's draws use.
void drawAll(Run& run) {
  const float vertex[9] = {0, 0, 0, 0, 0, 1, 0, 0, 0};
  uint8_t vertices[3][36] = {};
  for (auto& v : vertices) std::memcpy(v, vertex, sizeof vertex);
  const uint32_t indices[3] = {0, 1, 2};
  GLuint vao = 0, vbo = 0, ebo = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STATIC_DRAW);
  for (GLuint i = 0; i < 4; ++i) glEnableVertexAttribArray(i);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(24));
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 36, reinterpret_cast<void*>(32));
  // The driver builds a draw's code when it validates the draw, before the
  // scissor drops every pixel.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  for (WarmDraw& d : run.draws) {
    if (run.cancel) break;
    if (d.prepare && !d.prepare(d)) continue;
    if (d.depthEnabled) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    gl_state::blend(d.blend);
    gl_state::cull(d.cull);
    gl_state::depthWrite(d.zWrite);
    gl_state::depthTest(d.zTest);
    glUseProgram(d.program);
    for (int i = 0; i < d.textureCount; ++i) {
      glActiveTexture(GLenum(GL_TEXTURE0 + d.textures[i].unit));
      glBindTexture(GL_TEXTURE_2D, d.textures[i].texture);
    }
    glActiveTexture(GL_TEXTURE0);
    if (d.vao) {
      glBindVertexArray(d.vao);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      glBindVertexArray(vao);
    } else {
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    }
    ++run.made;
  }
  // The renderer's cache of GL state starts afresh after a lending; the
  // context is left as the renderer expects it between frames.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  gl_state::blend(BlendMode::Opaque);
  gl_state::depthWrite(true);
  glUseProgram(0);
  glBindVertexArray(0);
  glDeleteBuffers(1, &ebo);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  for (GLuint unit = 0; unit < GLuint(WarmDraw::kUnits); ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glFinish();
}

// Main thread: the worker ends after the draw it is making (or before it starts).
void stopWorker(AheadState& s) {
  if (!s.run) return;
  s.run->cancel = true;
  int queued = Run::Queued;
  if (!s.run->phase.compare_exchange_strong(queued, Run::Abandoned))
    while (s.run->phase != Run::Done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (s.job) s.job->cancel();
  s.lastSeconds = s.run->seconds;
  s.run.reset();
  s.job.reset();
}

}  // namespace

void CompileAhead::setLending(const void* owner, std::unique_ptr<ContextLending> lending) {
  stop();
  state().owner = owner;
  state().lending = std::move(lending);
}

void CompileAhead::clearLending(const void* owner) {
  AheadState& s = state();
  if (s.owner != owner) return;
  stop();
  s.owner = nullptr;
  s.lending.reset();
}

bool CompileAhead::available() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  // A graphics card's driver builds its code when the program links; the
  // software renderer builds it at the first draw. GLZ_COMPILE_AHEAD=0 turns
  // lending off, for measuring what it saves.
  static const bool off = [] {
    const char* v = std::getenv("GLZ_COMPILE_AHEAD");
    return v && std::string_view(v) == "0";
  }();
  return !off && state().lending && Graphics::available() && Graphics::deviceName().find("llvmpipe") != std::string::npos;
#endif
}

bool CompileAhead::lend() {
  AheadState& s = state();
  if (s.lent) return true;
  if (!available()) return false;
  s.screenFramebuffer = Graphics::screenFramebuffer();
  s.screenWidth = Graphics::screenWidth();
  s.screenHeight = Graphics::screenHeight();
  glFinish();  // what the main context was asked is done before another thread has it
  unsigned standInScreen = 0;
  if (!s.lending->lend(standInScreen)) {
    Log::info("CompileAhead: no stand-in GL context; the first draws build their code on the main thread");
    s.lending.reset();  // do not try again
    return false;
  }
  Graphics::setScreenTarget(standInScreen, s.screenWidth, s.screenHeight);
  s.standInScreen = standInScreen;
  s.lent = true;
  ++s.lendings;
  return true;
}

bool CompileAhead::start(std::vector<WarmDraw> draws) {
  AheadState& s = state();
  if (s.run || s.onMain || draws.empty() || !lend()) return false;
  glFinish();  // the uploads the draws read are done before the worker reads them
  s.lastSeconds = 0;
  auto run = std::make_shared<Run>();
  run->draws = std::move(draws);
  s.run = run;
  ContextLending* lending = s.lending.get();
  s.job = Jobs::run(
      [run, lending] {
        int queued = Run::Queued;
        if (!run->phase.compare_exchange_strong(queued, Run::Running)) return;
        const auto t0 = std::chrono::steady_clock::now();
        if (lending->take()) {
          run->took = true;
          drawAll(*run);
          lending->giveBack();
        }
        run->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        run->phase = Run::Done;
      },
      [run] {
        AheadState& st = state();
        if (st.run != run) return;
        st.lastSeconds = run->seconds;
        st.run.reset();
        st.job.reset();
        if (run->took)
          Log::info(fmt::format("CompileAhead: {} of {} draws built on a worker in {:.0f} ms", run->made,
                                run->draws.size(), run->seconds * 1e3));
        else
          Log::info("CompileAhead: the worker could not take the GL context");
      });
  return true;
}

bool CompileAhead::lent() { return state().lent && !state().onMain; }

void CompileAhead::beginMain() {
  AheadState& s = state();
  if (!s.lent || s.onMain) return;
  // The rest of its draws build their code on the main thread when first made.
  stopWorker(s);
  glFinish();
  if (!s.lending->toMain()) return;
  s.onMain = true;
  Graphics::setScreenTarget(s.screenFramebuffer, s.screenWidth, s.screenHeight);
}

void CompileAhead::endMain() {
  AheadState& s = state();
  if (!s.onMain) return;
  glFinish();
  s.lending->toStandIn();
  s.onMain = false;
  Graphics::setScreenTarget(s.standInScreen, s.screenWidth, s.screenHeight);
}
bool CompileAhead::working() { return state().run != nullptr; }
uint32_t CompileAhead::lendings() { return state().lendings; }

void CompileAhead::paceFrame() {
  AheadState& s = state();
  const auto frame = std::chrono::microseconds(kPaceMicroseconds);
  const auto now = std::chrono::steady_clock::now();
  if (s.lastPace.time_since_epoch().count() != 0 && now - s.lastPace < frame)
    std::this_thread::sleep_for(frame - (now - s.lastPace));
  s.lastPace = std::chrono::steady_clock::now();
}

void CompileAhead::stop() {
  AheadState& s = state();
  stopWorker(s);
  if (!s.lent) return;
  if (s.onMain) s.lending->toStandIn();  // the stand-in lets go of what is its own
  s.onMain = false;
  s.lent = false;
  s.lending->restore();
  Graphics::setScreenTarget(s.screenFramebuffer, s.screenWidth, s.screenHeight);
}

double CompileAhead::lastSeconds() { return state().lastSeconds; }

}  // namespace glz
