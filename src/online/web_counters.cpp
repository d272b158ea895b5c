/*
 * Raises a portal counter by a POST that runs as a routine. Add starts _Add, which gives up early
 * when the portal has no address or is not reachable, and otherwise waits for the answer and keeps
 * the number in last_.
 */
#include "online/web_counters.h"

#include "online/online_answers.h"
#include "online/online_services.h"
#include "platform/net/www.h"
#include "platform/settings/settings.h"

namespace glz {

GLZ_REGISTER(WebCounters, Component) { t.method("Add", &WebCounters::Add); }

// The running number gives each routine its own name, even for repeated calls with the same id.
void WebCounters::Add(int id) { startRoutine("_Add" + std::to_string(++routines_), _Add(id)); }

Routine WebCounters::_Add(int id) {
  const std::string base = online::baseUrl(OnlineService::Portal);
  const std::string shown = base + kRaisePath + std::to_string(id) + "/key/<hidden>";
  if (base.empty() || !online::reachable(OnlineService::Portal)) {
    online::logFailure(shown, "the portal is not reachable");
    last_ = -1;
    co_return;
  }
  WWWForm form;
  form.addField("dummy", "dummy");
  auto www = WWW::post(base + kRaisePath + std::to_string(id) + "/key/" + Settings::get("counters.key"), form,
                       online::smallRequest());
  co_await *www;
  // A failed request and an answer that is no counter both end up empty here; the log message
  // tells them apart.
  const auto value = www->succeeded() ? readCounter(www->text()) : std::nullopt;
  if (!value) {
    online::logFailure(shown, www->succeeded() ? "the answer is no counter" : www->error());
    last_ = -1;
    co_return;
  }
  last_ = *value;
  Log::info("WebCounters: counter " + std::to_string(id) + " = " + std::to_string(*value));
}

}  // namespace glz
