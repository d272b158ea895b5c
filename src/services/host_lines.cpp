/*
 * Connects three controls to host services by method name. When enabled, each first checks for a
 * host and hides itself if there is none; the mail line and the more-games button then send their
 * object's name and the method to answer. The answer comes back later through setEmail or
 * setMoreGame, which hide the control or leave it showing.
 */
#include "services/host_lines.h"

#include "platform/host/host.h"
#include "platform/settings/settings.h"
#include "platform/text/text_mesh.h"

namespace glz {

GLZ_REGISTER(ClearPackageData, Component) {
  t.field("TestValue", &ClearPackageData::TestValue);
  t.field("FirstEnable", &ClearPackageData::FirstEnable);
  t.field("pop", &ClearPackageData::pop);
  t.method("ClearData", &ClearPackageData::ClearData);
}

GLZ_REGISTER(EmailManager, Component) {
  t.field("EmailNum", &EmailManager::EmailNum);
  t.field("TestValue", &EmailManager::TestValue);
  t.method("setEmail", &EmailManager::setEmail);
}

GLZ_REGISTER(MoreGameManager, Component) {
  t.field("TestValue", &MoreGameManager::TestValue);
  t.field("FirstEnable", &MoreGameManager::FirstEnable);
  t.method("setMoreGame", &MoreGameManager::setMoreGame);
  t.method("MoreGame", &MoreGameManager::MoreGame);
}

namespace {
// A line that only a host can answer hides itself without one.
bool hideWithoutHost(Component& c) {
  if (Host::present()) return false;
  c.gameObject().setActive(false);
  return true;
}
void hideOnRequest(Component& c) {
  Log::info(c.gameObject().name() + "隐藏");
  c.gameObject().setActive(false);
}
}  // namespace

void ClearPackageData::onEnable() {
  if (hideWithoutHost(*this)) return;
  FirstEnable = false;
}

void ClearPackageData::ClearData() {
  ShowAD("CleanPackageData");
  // The panel link is optional; without it the request is still sent.
  if (pop) pop->setActive(false);
}

void ClearPackageData::ShowAD(std::string_view method) { Host::call(method); }

void ClearPackageData::ShowAD(std::string_view method, std::string_view a, std::string_view b, std::string_view c) {
  Host::call(method, {a, b, c});
}

void EmailManager::SetEmail(std::string_view objectName, std::string_view method, std::string_view value) {
  Host::call("SetEmail", {objectName, method, value});
}

void EmailManager::onEnable() {
  if (hideWithoutHost(*this)) return;
  // The method name sent here is the one registered above, so both must change together.
  SetEmail(gameObject().name(), "setEmail", TestValue);
  // Switches off the text on this object itself; the answer is written to EmailNum, which is
  // linked separately.
  if (auto* text = getComponent<TextMesh>()) text->setEnabled(false);
}

void EmailManager::setEmail(const std::string& value) {
  if (value == "-1") {
    hideOnRequest(*this);
    return;
  }
  if (EmailNum) {
    // The host gives only the first part of the mailbox: for "help" the line reads the label, then
    // "help", then the configured domain, with nothing inserted between them.
    EmailNum->text = "客服邮箱：" + value + Settings::get(kMailDomainSetting);
    EmailNum->refresh();
  }
}

void MoreGameManager::SetMoreGame(std::string_view objectName, std::string_view method, std::string_view value) {
  Host::call("SetMoreGame", {objectName, method, value});
}

void MoreGameManager::onEnable() {
  if (hideWithoutHost(*this)) return;
  SetMoreGame(gameObject().name(), "setMoreGame", TestValue);
  FirstEnable = false;
}

void MoreGameManager::setMoreGame(const std::string& value) {
  // Only the exact text "-1" hides the button; an empty answer leaves it as it is.
  if (value == "-1") hideOnRequest(*this);
}

void MoreGameManager::MoreGame() { Host::call("MoreGame"); }

}  // namespace glz
