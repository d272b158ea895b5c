/*
 * Passes calls out to an installed host or page function and brings answers back as messages to
 * scene objects. Both targets are plain pointers, null until installed, and calls without one do
 * nothing.
 */
#include "platform/host/host.h"

#include "platform/core/game_object.h"

namespace glz {

namespace {
HostApp* g_host = nullptr;
Host::PageCaller g_page = nullptr;
}  // namespace

void Host::install(HostApp* host) { g_host = host; }

bool Host::present() { return g_host != nullptr; }

void Host::call(std::string_view method, std::initializer_list<std::string_view> args) {
  if (!g_host) return;
  // Owned copies, because HostApp::call takes strings while the arguments are only views.
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (std::string_view a : args) texts.emplace_back(a);
  g_host->call(method, texts);
}

bool Host::answer(std::string_view objectName, std::string_view method, const MessageArg& arg) {
  GameObject* target = GameObject::find(objectName);
  if (!target) return false;
  target->sendMessage(method, arg);
  return true;
}

void Host::installPage(PageCaller caller) { g_page = caller; }

bool Host::callPage(std::string_view function, std::string_view text) { return g_page && g_page(function, text); }

}  // namespace glz
