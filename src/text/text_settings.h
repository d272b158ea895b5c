#pragma once
// The caption component: fills its text mesh (plain or justified) from the
// localisation table by text id, again whenever the language changes, and
// can format the text with one argument. A caption with a MaxWidth is drawn
// smaller when a language's text would run past it (off its button, under
// the button's icon), and at its designed size again when the text fits.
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
  // Widest the plain text may be, in local units of the caption's parent
  // (0: no limit). Mail and justified texts lay themselves out and are left alone.
  float MaxWidth = 0;
  // A label under an icon: when it wraps, its first line stays where the
  // single line was and the rest goes below (otherwise the block stays centred).
  bool WrapDown = false;

  void UpdateLanguage();
  void setNewTextID(std::string id);
  // Below this share of its designed size a caption wraps instead of shrinking.
  static constexpr float kMinCaptionShare = 0.85f;
  static constexpr int kMaxExtraLines = 3;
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
  // The filled text at the designed character size, shrunk to MaxWidth
  // when it is wider. Runs only when the text changes.
  void fitToMaxWidth();
  // Breaks the caption's widest line in two; false when it has no break.
  bool wrapWidestLine();

  Renderer* renderer_ = nullptr;
  // The table text org_text was shaped from (shapedText_), when its
  // language is written right to left; empty when org_text is shown as it
  // stands or was set since by someone else.
  std::string logicalText_, shapedText_;
  float designedSize_ = 0;  // the text mesh's own character size; 0 until first fitted
  float fittedSize_ = 0;    // the size this caption last gave the mesh
  // How far a WrapDown caption was moved down for the rows it gained (its
  // parent's units); undone when it is fitted again.
  float shift_ = 0;
};

}  // namespace glz
