// The web build's host: the page around the canvas. A page that wants the
// host calls sets `window.GlazelyHost` before the game starts, an object
// whose methods are named as the calls ("GetCoinVideo", "SetEmail", ...) and
// take the call's texts as arguments; it answers through
// `GlazelyAnswer(objectName, method, text)` (web/glazely_page.js). A page
// without it (the portal's own pages) is no host: nothing is installed, as
// on the desktop. Answers are held until the start of the next frame, so
// they reach the scene where a phone host's would.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/host/host.h"

namespace glz {
namespace {

struct Answer {
  std::string object, method, text;
  bool hasText = false;
};
std::vector<Answer>& answers() {
  static std::vector<Answer> queue;
  return queue;
}

// clang-format off
EM_JS(int, glz_page_has_host, (), {
  return (typeof window !== "undefined" && window.GlazelyHost && typeof window.GlazelyHost === "object") ? 1 : 0;
});

EM_JS(void, glz_page_host_call, (const char* method, const char* const* args, int count), {
  try {
    const host = window.GlazelyHost;
    const name = UTF8ToString(method);
    if (!host || typeof host[name] !== "function") return;
    const texts = [];
    for (let i = 0; i < count; ++i) texts.push(UTF8ToString(HEAPU32[(args >> 2) + i]));
    host[name].apply(host, texts);
  } catch (e) {
    console.warn("glazely: the page's " + UTF8ToString(method) + " failed: " + e);
  }
});
EM_JS(int, glz_page_function_call, (const char* name, const char* text), {
  try {
    const f = window[UTF8ToString(name)];
    if (typeof f !== "function") return 0;
    f(UTF8ToString(text));
    return 1;
  } catch (e) {
    console.warn("glazely: the page's " + UTF8ToString(name) + " failed: " + e);
    return 1;
  }
});
// clang-format on

bool callPageFunction(std::string_view function, std::string_view text) {
  const std::string f(function), t(text);
  return glz_page_function_call(f.c_str(), t.c_str()) != 0;
}

class PageHost : public HostApp {
public:
  void call(std::string_view method, const std::vector<std::string>& args) override {
    std::string name(method);
    std::vector<const char*> ptrs;
    ptrs.reserve(args.size());
    for (const std::string& a : args) ptrs.push_back(a.c_str());
    glz_page_host_call(name.c_str(), ptrs.data(), int(ptrs.size()));
  }
};

class PageHostBackend : public Backend {
public:
  const char* name() const override { return "page host"; }
  bool start(const AppOptions&, World& world) override {
    Host::installPage(&callPageFunction);
    if (glz_page_has_host()) {
      Host::install(&host_);
      Log::info("Host: the page hosts the game");
    }
    deliver_ = Connection<>(world.onFrameBegin, [] {
      if (answers().empty()) return;
      std::vector<Answer> due;
      due.swap(answers());
      for (const Answer& a : due) {
        if (a.hasText) Host::answer(a.object, a.method, MessageArg(a.text));
        else Host::answer(a.object, a.method);
      }
    });
    return true;
  }
  void stop() override {
    deliver_.reset();
    Host::install(nullptr);
    Host::installPage(nullptr);
  }

private:
  PageHost host_;
  Connection<> deliver_;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void glazely_host_answer(const char* object, const char* method, const char* text) {
  if (!object || !method) return;
  answers().push_back({object, method, text ? text : "", text != nullptr});
}

GLZ_REGISTER_BACKEND(PageHostBackend);

}  // namespace glz
#endif
