#include "platform/ui/imgui_overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/core/clock.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace glz {

namespace {

struct OverlayState {
  bool context = false;
  bool backend = false;
  bool hasDrawData = false;
};

OverlayState& state() {
  static OverlayState s;
  return s;
}

void draw() {
  OverlayState& s = state();
  if (!s.context || !s.hasDrawData || !Graphics::available()) return;
  if (!s.backend) {
    s.backend = ImGui_ImplOpenGL3_Init(Graphics::gles() ? "#version 300 es" : "#version 330 core");
    if (!s.backend) return;
  }
  ImGui_ImplOpenGL3_NewFrame();  // makes the font texture and programs once
  ImDrawData* data = ImGui::GetDrawData();
  // A frame built before the font texture existed names no texture: it is that one.
  const ImTextureID font = ImGui::GetIO().Fonts->TexID;
  for (int l = 0; l < data->CmdListsCount; ++l)
    for (ImDrawCmd& cmd : data->CmdLists[l]->CmdBuffer)
      if (!cmd.TextureId) cmd.TextureId = font;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

void ensureContext() {
  OverlayState& s = state();
  if (s.context) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written beside the game
  io.LogFilename = nullptr;
  io.KeyMap[ImGuiKey_Backspace] = 1;
  io.KeyMap[ImGuiKey_Enter] = 2;
  ImGui::StyleColorsDark();
  // The glyph atlas is built here, on the CPU, so frames run (and take
  // clicks) before anything is drawn; the back end uploads it when it starts.
  unsigned char* pixels = nullptr;
  int aw = 0, ah = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &aw, &ah);
  s.context = true;
  RenderSystem::setOverlay(draw);
}

}  // namespace

void ImGuiOverlay::frame(float scale, const std::function<void()>& build) {
  ensureContext();
  ImGuiIO& io = ImGui::GetIO();
  const float w = float(Screen::width()), h = float(Screen::height());
  io.DisplaySize = ImVec2(w > 0 ? w : 1, h > 0 ? h : 1);
  io.DeltaTime = Time::deltaTime() > 0 ? Time::deltaTime() : 1.0f / 60;
  io.FontGlobalScale = scale;
  const Vector2 p = Input::rawPointerPosition();
  io.MousePos = ImVec2(p.x, io.DisplaySize.y - p.y);
  io.MouseDown[0] = Input::rawPointerDown();
  io.KeysDown[1] = Input::getKey(Key::Backspace);
  io.KeysDown[2] = Input::getKey(Key::Return);
  const std::string& typed = Input::inputString();
  if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());
  ImGui::NewFrame();
  build();
  ImGui::Render();
  state().hasDrawData = true;
}

bool ImGuiOverlay::wantsPointer() { return state().context && ImGui::GetIO().WantCaptureMouse; }

void ImGuiOverlay::shutdown() {
  OverlayState& s = state();
  if (!s.context) return;
  RenderSystem::setOverlay({});
  if (s.backend && Graphics::available()) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
  s = {};
}

}  // namespace glz
