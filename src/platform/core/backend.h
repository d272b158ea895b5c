#pragma once
// Engine facilities that take part in the program's run (window and renderer,
// input devices, audio) register a backend; the program starts them in order
// of priority, calls them around every frame and stops them in reverse.
#include <memory>
#include <vector>

#include "platform/core/app_options.h"

namespace glz {

class World;

class Backend {
public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  virtual int priority() const { return 0; }  // lower starts first
  // False stops the program before the first frame.
  virtual bool start(const AppOptions& options, World& world) = 0;
  // Before the frame: events. False when the player closed the game.
  virtual bool pollEvents() { return true; }
  // After the frame (the world's onRender hooks have run): present.
  virtual void endFrame(bool lastFrame) { (void)lastFrame; }
  virtual void stop() {}
};

class Backends {
public:
  using Factory = std::unique_ptr<Backend> (*)();
  static void add(Factory factory);
  static std::vector<std::unique_ptr<Backend>> createAll();
};

// Registers a backend type from its own .cpp file.
#define GLZ_REGISTER_BACKEND(Type)                                                          \
  [[maybe_unused]] static const bool glz_backend_##Type = (::glz::Backends::add([]() {     \
    return std::unique_ptr<::glz::Backend>(new Type());                                     \
  }), true)

}  // namespace glz
