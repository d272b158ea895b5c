#pragma once
// The caption component: fills its text mesh (plain or justified) from the
// localisation table by text id, again whenever the language changes, and
// can format the text with one argument.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/text/text_mesh.h"

namespace glz {

class Renderer;
class TextJustify;

class TextSettings : public Component {
  GLZ_COMPONENT(TextSettings)
public:
  TextSettings();
  ~TextSettings() override;

  std::string textID = "Unknown Text ID";
  std::string oTextID;
  TextMesh* textMesh = nullptr;
  TextJustify* textMesh_just = nullptr;
  bool mIsEmailScale = false;
  Color mColor = Color::white();
  bool mSetColor = false;
  TextAlignment mAlignment = TextAlignment::Left;
  std::string org_text;

  void UpdateLanguage();
  void setNewTextID(std::string id);
  void setOriginalTextID();
  // The text becomes org_text with arg as its argument {0}.
  void FormatText(std::string arg);

  void onEnable() override;
  void start() override;
  void update() override;

  // UpdateLanguage on every caption that is active and enabled.
  static void UpdateAll();
  static const std::vector<TextSettings*>& all();

private:
  Renderer* renderer_ = nullptr;
};

}  // namespace glz
