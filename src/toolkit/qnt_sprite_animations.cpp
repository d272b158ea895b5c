/*
 * Steps through the cells of the current clip on a timer and moves on to the next clip when its
 * drawn number of loops is used up. start sets the cell scale, fetches the material and draws the
 * loop counts; update does the stepping and passes each new cell to showCell. The clip index,
 * frame index and loop counter belong together, and Reset sets all three back.
 */
#include "toolkit/qnt_sprite_animations.h"

#include "platform/render/renderer.h"

namespace glz {

void FieldTraits<FrameClipData>::load(FrameClipData& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a sprite clip must be an object, got " + j.dump());
  // Working on a copy keeps the present value of each key the JSON leaves out, and v changes only
  // after the whole object is read.
  FrameClipData c = v;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (k == "_Frames") FieldTraits<std::vector<int>>::load(c._Frames, *it, ctx);
    else if (k == "_MinLoops") FieldTraits<int>::load(c._MinLoops, *it, ctx);
    else if (k == "_MaxLoops") FieldTraits<int>::load(c._MaxLoops, *it, ctx);
    else if (k == "_FrameTime") FieldTraits<float>::load(c._FrameTime, *it, ctx);
    else if (k == "_Loops") FieldTraits<int>::load(c._Loops, *it, ctx);
    else ctx.fail("unknown sprite clip key \"" + k + "\"");
  }
  v = std::move(c);
}

GLZ_REGISTER(QNT_SpriteAnimations, Component) {
  t.field("_FramesX", &QNT_SpriteAnimations::_FramesX);
  t.field("_FramesY", &QNT_SpriteAnimations::_FramesY);
  t.field("_Autoplay", &QNT_SpriteAnimations::_Autoplay);
  t.field("_EndAnimAction", &QNT_SpriteAnimations::_EndAnimAction);
  t.field("_Clips", &QNT_SpriteAnimations::_Clips);
  t.method("Play", &QNT_SpriteAnimations::Play);
  t.method("Reset", &QNT_SpriteAnimations::Reset);
}

bool QNT_SpriteAnimations::playable() const {
  return !_Clips.empty() && _ClipIndex >= 0 && size_t(_ClipIndex) < _Clips.size() &&
         !_Clips[size_t(_ClipIndex)]._Frames.empty();
}

void QNT_SpriteAnimations::drawLoops(FrameClipData& clip) { clip._Loops = Random::Range(clip._MinLoops, clip._MaxLoops); }

Vector2 QNT_SpriteAnimations::CellOffset(int cell) const {
  const int columns = _FramesX > 0 ? _FramesX : 1;
  // With 4 columns and 2 rows, cell 5 is column 1 of row 1, so the offset is (0.25, 0.5). The
  // scales hold these fractions only after start.
  return {_ScaleX * float(cell % columns), _ScaleY * float(cell / columns)};
}

void QNT_SpriteAnimations::showCell(int cell) {
  if (material_) material_->setMainTextureOffset(CellOffset(cell));
}

void QNT_SpriteAnimations::start() {
  if (!playable()) {
    Log::warning("Uzupelnij klatki animacji!");
    return;
  }
  _ScaleX = 1.0f / float(_FramesX > 0 ? _FramesX : 1);
  _ScaleY = 1.0f / float(_FramesY > 0 ? _FramesY : 1);
  if (auto* renderer = getComponent<Renderer>()) {
    material_ = renderer->material(0);
    if (material_) material_->setMainTextureScale({_ScaleX, _ScaleY});
  }
  const FrameClipData& clip = _Clips[size_t(_ClipIndex)];
  _NextFrameAt = Time::time() + clip._FrameTime;
  _CurrentFrame = clip._Frames[0];
  for (FrameClipData& c : _Clips) drawLoops(c);
}

void QNT_SpriteAnimations::update() {
  if (!_Autoplay || !playable() || !(Time::time() > _NextFrameAt)) return;
  FrameClipData* clip = &_Clips[size_t(_ClipIndex)];
  // With 3 cells and _Loops = 2 the indexes run 0, 1, 2, 0 before the clip ends; with _Loops = 1
  // they run 0, 1, 2.
  if (_ClipLoop < clip->_Loops) {
    const int count = int(clip->_Frames.size());
    // The loop counter grows when the index reaches the last frame and again
    // when it passes it: a run of n loops shows one cell fewer than n rounds.
    if (++_CurrentFrameIndex >= count - 1) ++_ClipLoop;
    _CurrentFrameIndex %= count;
  } else {
    const bool lastClip = size_t(_ClipIndex) + 1 >= _Clips.size();
    // The counters stay as they are, so enabling the component again just disables it at the next
    // update, unless Reset has run.
    if (lastClip && _EndAnimAction == EAnimEndAction::DISABLE) {
      setEnabled(false);  // the last cell stays on screen
      return;
    }
    _ClipLoop = 0;
    drawLoops(*clip);
    _CurrentFrameIndex = 0;
    // After the last clip this index is out of range until the branch below sets it back to 0,
    // which must happen before _Clips is read again.
    ++_ClipIndex;
    if (lastClip) {
      if (_EndAnimAction == EAnimEndAction::LOOP) {
        _ClipIndex = 0;
        drawLoops(_Clips[0]);
      } else {
        Reset(false);
      }
    }
    clip = &_Clips[size_t(_ClipIndex)];
    // playable() is now false, so playback stays on this clip until Reset or until it gets frames.
    if (clip->_Frames.empty()) return;  // an empty clip further on shows nothing
  }
  _CurrentFrame = clip->_Frames[size_t(_CurrentFrameIndex)];
  _NextFrameAt = Time::time() + clip->_FrameTime;
  showCell(_CurrentFrame);
}

// Changes only the state: the texture offset moves when update next calls showCell.
void QNT_SpriteAnimations::Reset(bool play) {
  _ClipIndex = 0;
  _CurrentFrameIndex = 0;
  _ClipLoop = 0;
  _Autoplay = play;
  if (_Clips.empty() || _Clips[0]._Frames.empty()) return;
  _NextFrameAt = Time::time() + _Clips[0]._FrameTime;
  _CurrentFrame = _Clips[0]._Frames[0];
}

}  // namespace glz
