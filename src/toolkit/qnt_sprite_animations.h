#pragma once
// QNT_SpriteAnimations: plays cells of a texture atlas (`_FramesX` columns,
// `_FramesY` rows, cell 0 at texture coordinate (0, 0)) on its renderer's own
// material, by moving the main texture's offset. The clips play in order;
// each repeats a random number of times drawn from [_MinLoops, _MaxLoops)
// every time it begins, so a loop of clips does not look mechanical. After
// the last clip `_EndAnimAction` loops, disables the component (the last
// cell stays on screen) or stops at the first cell.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "toolkit/qnt_enums.h"

namespace glz {

class Material;

// One clip: atlas cells in order, a frame time and its repeat range.
struct FrameClipData {
  std::vector<int> _Frames;
  int _MinLoops = 1, _MaxLoops = 1;
  float _FrameTime = 0.1f;
  int _Loops = 1;  // drawn for the current run
};

class QNT_SpriteAnimations : public Component {
  GLZ_COMPONENT(QNT_SpriteAnimations)
public:
  int _FramesX = 1, _FramesY = 1;
  bool _Autoplay = true;
  EAnimEndAction _EndAnimAction = EAnimEndAction::LOOP;
  std::vector<FrameClipData> _Clips;

  int _CurrentFrame = 0;       // the atlas cell shown
  int _CurrentFrameIndex = 0;  // position in the clip
  int _ClipIndex = 0;
  int _ClipLoop = 0;           // loops done in the clip
  float _NextFrameAt = 1;
  float _ScaleX = 1, _ScaleY = 1;

  void Play() { _Autoplay = true; }
  void Reset(bool play);
  // The texture offset that shows `cell`.
  Vector2 CellOffset(int cell) const;

  void start() override;
  void update() override;

private:
  bool playable() const;
  void drawLoops(FrameClipData& clip);
  void showCell(int cell);

  std::shared_ptr<Material> material_;
};

template <>
struct FieldTraits<FrameClipData> {
  static void load(FrameClipData& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glz
