#pragma once
// The portal sign-in of this build: the first time a player publishes, the
// share page asks for the name to show on the portal, typed on the keyboard.
// Confirming stores it under "FBNAME", gives the player a stable id under
// "FBUID" (made once, never changed), tells the send page
// ("onFacebookNameSet") and completes the sign-in, after which the menu
// opens the send page. The About page opens the same entry to change the
// name later.
//
// A name is 1 to kMaxLength characters after trimming spaces: letters and
// digits of any script, spaces and . - _ ' ; other characters are not taken.
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace glz {

class TextMesh;

class PortalSignIn : public Component, public Manager<PortalSignIn> {
  GLZ_COMPONENT(PortalSignIn)
public:
  static constexpr int kMaxLength = 24;  // characters
  enum class Mode { SignIn, Edit };

  TextMesh* NameText = nullptr;  // the name being typed, with a caret

  void BeginSignIn() { begin(Mode::SignIn); }
  void BeginEdit() { begin(Mode::Edit); }
  Mode mode() const { return mode_; }
  const std::string& typed() const { return typed_; }
  // Stores the typed name; false (nothing stored) when it is empty.
  bool Confirm();
  void End();

  // Whether a character (one UTF-8 sequence) may be part of a name.
  static bool allowedCharacter(std::string_view utf8Char);
  // The name as it would be stored: allowed characters only, spaces trimmed
  // and single, at most kMaxLength characters.
  static std::string cleanName(std::string_view text);
  // The player's portal id, made on first use.
  static std::string playerId();

  void onWylot();
  void update() override;

private:
  void begin(Mode mode);
  void type(std::string_view utf8);
  void backspace();
  void refreshText();
  std::string typed_;
  Mode mode_ = Mode::SignIn;
  bool open_ = false;
};

}  // namespace glz
