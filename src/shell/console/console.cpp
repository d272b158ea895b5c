/*
 * Draws an in-game console with ImGui and carries out its commands on the save, mailbox, inventory
 * and picker. Each frame update() fixes the scale and draws either the small opening button or the
 * full panel; the edit boxes keep character buffers that are copied to strings when edited, and
 * the Set commands parse those strings. While enabled, the console also tells the input layer
 * which pointer positions belong to it, so its scale must agree with the drawn one.
 */
#include "shell/console/console.h"

#include <charconv>
#include <cstring>

#include <imgui.h>

#include "controls/menu_ports.h"
#include "economy/inventory.h"
#include "mail/mail_box.h"
#include "persistence/save_game.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/settings/settings.h"
#include "platform/store/prefs.h"
#include "platform/ui/imgui_overlay.h"
#include "pot/picker.h"

namespace glz {

GLZ_REGISTER(Console, Component) {
  t.field("visible", &Console::visible);
  t.field("productInfo", &Console::productInfo);
  t.method("SwitchToCollection", &Console::SwitchToCollection);
  t.method("setProductInfo", &Console::setProductInfo);
}

namespace {

// A whole integer, nothing else ("12a" and "" are not).
bool parseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

void copyField(char* field, const std::string& text) {
  std::strncpy(field, text.c_str(), Console::kFieldChars);
  // strncpy adds no terminator when the text fills the limit, so it is set here; the buffer needs
  // kFieldChars + 1 characters.
  field[Console::kFieldChars] = '\0';
}

// GUI units to pixels at this frame's scale.
float g_scale = Console::kScale;
ImVec2 at(float x, float y) { return ImVec2(x * g_scale, y * g_scale); }

bool button(const char* label, float x, float y, float w, float h) {
  ImGui::SetCursorPos(at(x, y));
  return ImGui::Button(label, at(w, h));
}

}  // namespace

void Console::awake() {
  // The setting can only switch the console off; one hidden in its scene stays hidden.
  visible = visible && Settings::getBool(kSetting);
  load1 = Prefs::GetString(kLoad1Key, load1);
  load2 = Prefs::GetString(kLoad2Key, load2);
}

void Console::onEnable() {
  Input::setPointerOwner([this](Vector2 p) { return ownsPointer(p); });
}

// The registered function holds this object's pointer, so it must be withdrawn before the object
// goes away.
void Console::onDisable() { Input::setPointerOwner({}); }

void Console::onDestroy() {
  Input::setPointerOwner({});
  ImGuiOverlay::shutdown();
}

bool Console::ownsPointer(Vector2 p) const {
  if (!visible) return false;
  // The open panel covers the whole screen, so it claims every position.
  if (mActive) return true;
  // The closed console's button, from the top-left corner.
  const float top = float(Screen::height()) - p.y;
  const float scale = guiScale();
  return p.x >= 0 && p.x < 100 * scale && top >= 0 && top < 30 * scale;
}

// Reloads both fields from the save at each opening, so edits that were typed but never set are
// dropped.
void Console::Open() {
  QuestID = std::to_string(SaveGame::QuestID());
  MailID = std::to_string(SaveGame::MaxMail());
  copyField(questField_, QuestID);
  copyField(mailField_, MailID);
  mActive = true;
}

void Console::DeleteSave() { Prefs::DeleteAll(); }

void Console::GiveCoins() { SaveGame::changeKapucha(10000 - SaveGame::getKapucha()); }

void Console::SetMail() {
  int wanted = 0;
  if (!parseInt(MailID, wanted)) return;
  MailBox* mailbox = MailBox::instance;
  const int mails = mailbox ? mailbox->catalogueSize() : 0;
  // Limits the number to the catalogue: with 40 mails, 99 becomes 39 and -3 becomes 0. The inner
  // max keeps the upper bound from being -1 when there are no mails, which std::clamp does not
  // allow.
  const int stored = std::clamp(wanted, 0, std::max(0, mails - 1));
  SaveGame::MaxMail(stored);
  // Done after the save is updated, so the mailbox is asked for its current mail with the new
  // number in place.
  if (Inventory* inventory = Inventory::instance; inventory && mailbox) inventory->current_mail = mailbox->getCurrentMail();
  // Shows the number actually stored, which may differ from the one typed.
  MailID = std::to_string(stored);
  copyField(mailField_, MailID);
}

void Console::SetQuest() {
  int quest = 0;
  if (parseInt(QuestID, quest)) SaveGame::QuestID(quest);
}

void Console::LoadDoMalowania() {
  // Both parts are remembered even when no picker exists to load the pot; awake reads them back in
  // the next run.
  Prefs::SetString(kLoad1Key, load1);
  Prefs::SetString(kLoad2Key, load2);
  if (Picker* picker = Picker::instance) {
    picker->setWebSave(load1 + "/" + load2);
    picker->LoadWebDznan(2);
  }
}

void Console::FullScreen() { Screen::setFullScreen(false); }

void Console::SwitchToCollection() {
  if (WorkshopMenuPort* menu = WorkshopMenuPort::current()) menu->SwitchToCollection();
}

float Console::guiScale() {
  const float w = float(Screen::width());
  // Shrinks the layout when the window is too narrow for kLayoutWidth and never enlarges it past
  // kScale. A width of zero falls back to kScale, as a scale of 0 would collapse every control.
  return w > 0 ? std::min(kScale, w / kLayoutWidth) : kScale;
}

void Console::update() {
  if (!visible) return;
  // Must precede the drawing, since at() and button() read g_scale.
  g_scale = guiScale();
  ImGuiOverlay::frame(g_scale, [this] { drawPanel(); });
}

void Console::drawPanel() {
  const ImGuiIO& io = ImGui::GetIO();
  constexpr ImGuiWindowFlags kBare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  if (!mActive) {
    ImGui::SetNextWindowSize(at(100, 30));
    // Padding is read when the window begins, so it is set first; zero padding lets the button
    // fill the window exactly.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##console button", nullptr, kBare);
    if (button("Console", 0, 0, 100, 30)) Open();
    ImGui::End();
    ImGui::PopStyleVar();
    return;
  }
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("-- Console --", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                              ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
  if (button("Exit Console", 0, 20, 110, 30)) Close();
  if (button("Delete Save", 0, 60, 110, 30)) DeleteSave();
  if (button("1000$", 0, 100, 110, 30)) GiveCoins();
  button("test", 0, 140, 110, 30);
  button("test2", 200, 140, 110, 30);
  if (button("FullScreen", 0, 220, 110, 30)) FullScreen();
  button("Set All Achievements", 130, 60, 150, 30);
  button("Reset Achievements", 130, 100, 150, 30);

  ImGui::SetCursorPos(at(110, 260));
  ImGui::PushItemWidth(30 * g_scale);
  // InputText returns true only when the text was edited, so the string follows the buffer without
  // being copied every frame. The "##" prefix keeps the label off the screen but still gives the
  // box its own id.
  if (ImGui::InputText("##mail", mailField_, sizeof mailField_)) MailID = mailField_;
  ImGui::PopItemWidth();
  if (button("Set Mail", 0, 260, 100, 30)) SetMail();
  ImGui::SetCursorPos(at(310, 260));
  ImGui::PushItemWidth(30 * g_scale);
  if (ImGui::InputText("##quest", questField_, sizeof questField_)) QuestID = questField_;
  ImGui::PopItemWidth();
  if (button("Set Quest", 200, 260, 100, 30)) SetQuest();
  if (button("Load Do Malowania", 300, 400, 200, 60)) LoadDoMalowania();

  if (productInfo.empty()) productInfo = kNoProductInfo;
  // Below the panel's title bar, which the rectangles do not count.
  ImGui::SetCursorPos(ImVec2(300 * g_scale, ImGui::GetFrameHeight()));
  ImGui::PushTextWrapPos(600 * g_scale);
  ImGui::TextUnformatted(productInfo.c_str());
  ImGui::PopTextWrapPos();
  ImGui::End();
}

void Console::onApplicationQuit() {
  // The mailbox is reset at exit only when an object named "Inventory" carrying that component is
  // present.
  if (GameObject* holder = GameObject::find("Inventory"); holder && holder->getComponent<Inventory>())
    if (MailBox* mailbox = MailBox::instance) mailbox->ResetAll();
}

}  // namespace glz
