#pragma once
// ImGuiOverlay: one Dear ImGui context over the game, for developer tools.
// A tool opens a frame, makes its ImGui calls and closes it, once per world
// frame (frame() below); the renderer draws the result after every camera,
// on the frames it draws at all, so a headless run without drawing still
// clicks through the interface. Input comes from the engine (the first
// finger is the mouse; typed text and Backspace/Return from the window), in
// pixels with the origin at the top-left as ImGui counts them.
//
// The OpenGL 3 back end is made on the first drawn frame with the running
// context's shading language (GLSL 3.30 core or ES 3.00), so the same code
// serves the web build.
#include <functional>

namespace glz {

class ImGuiOverlay {
public:
  // Runs `build` between ImGui::NewFrame and ImGui::Render, for this frame.
  // `scale` multiplies every size the tool gives (its GUI units).
  static void frame(float scale, const std::function<void()>& build);
  // Whether ImGui wants the pointer where it is now (over one of its windows).
  static bool wantsPointer();
  // Drops the context and the back end (at exit, or when the tool goes).
  static void shutdown();
};

}  // namespace glz
