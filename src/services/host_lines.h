#pragma once
// The host's publisher services beside the adverts, each a control that the
// host shows or hides by its answer. Without a host no answer comes, so
// each hides itself as it is enabled: the player never meets a control
// that does nothing.
//   ClearPackageData  a button that asks the host to clear the player's data
//   EmailManager      the customer-service line: the host names the mailbox
//   MoreGameManager   the more-games button
// A host answers "-1" to hide a line; the object's name goes with each call
// so the answer finds it (Host::answer).
#include <string>

#include "platform/core/engine.h"

namespace glz {

class TextMesh;

class ClearPackageData : public Component {
  GLZ_COMPONENT(ClearPackageData)
public:
  std::string TestValue = "-1";
  bool FirstEnable = true;
  GameObject* pop = nullptr;  // the confirmation panel to close

  // "CleanPackageData" to the host, and the panel closes.
  void ClearData();
  static void ShowAD(std::string_view method);
  static void ShowAD(std::string_view method, std::string_view a, std::string_view b, std::string_view c);
  void onEnable() override;
};

class EmailManager : public Component {
  GLZ_COMPONENT(EmailManager)
public:
  static constexpr const char* kMailDomainSetting = "service.mail_domain";
  TextMesh* EmailNum = nullptr;
  std::string TestValue;

  static void SetEmail(std::string_view objectName, std::string_view method, std::string_view value);
  // The host's answer: "-1" hides the line, anything else is the mailbox's name.
  void setEmail(const std::string& value);
  void onEnable() override;
};

class MoreGameManager : public Component {
  GLZ_COMPONENT(MoreGameManager)
public:
  std::string TestValue;
  bool FirstEnable = true;

  static void SetMoreGame(std::string_view objectName, std::string_view method, std::string_view value);
  // The host's answer: "-1" hides the button; anything else leaves it shown.
  void setMoreGame(const std::string& value);
  // The button's press (its "MoreGame" message): the host opens its list.
  void MoreGame();
  void onEnable() override;
};

}  // namespace glz
