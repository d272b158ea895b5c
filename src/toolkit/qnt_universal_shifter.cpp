/*
 * Adds a step to texture offsets or mesh coordinates each frame. start looks up the material of
 * each TEXTURE shift and the mesh that all UV shifts share; update applies the steps and marks
 * single shifts as done. A shift whose material was not found moves nothing.
 */
#include "toolkit/qnt_universal_shifter.h"

#include <cmath>

#include "platform/render/renderer.h"

namespace glz {

void FieldTraits<ShiftData>::load(ShiftData& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.fail("a texture shift must be an object, got " + j.dump());
  ShiftData s = v;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "comment") continue;
    if (k == "_Shift") FieldTraits<EShiftChannels>::load(s._Shift, *it, ctx);
    else if (k == "_TextureChannel") FieldTraits<std::string>::load(s._TextureChannel, *it, ctx);
    else if (k == "_ShiftSpeed") FieldTraits<Vector2>::load(s._ShiftSpeed, *it, ctx);
    else if (k == "_MaterialIndex") FieldTraits<int>::load(s._MaterialIndex, *it, ctx);
    else if (k == "_UseSharedMaterial") FieldTraits<bool>::load(s._UseSharedMaterial, *it, ctx);
    else if (k == "_SingleShift") FieldTraits<bool>::load(s._SingleShift, *it, ctx);
    else ctx.fail("unknown texture shift key \"" + k + "\"");
  }
  v = std::move(s);
}

GLZ_REGISTER(QNT_UniversalShifter, Component) { t.field("_Shifts", &QNT_UniversalShifter::_Shifts); }

void QNT_UniversalShifter::start() {
  m_CoRenderer = getComponent<Renderer>();
  m_CoMeshFilter = getComponent<MeshFilter>();
  for (ShiftData& s : _Shifts) {
    if (s._Shift != EShiftChannels::TEXTURE || !m_CoRenderer || s._MaterialIndex < 0) continue;
    const size_t i = size_t(s._MaterialIndex);
    if (s._UseSharedMaterial) {
      if (i < m_CoRenderer->sharedMaterials.size()) s.m_Material = m_CoRenderer->sharedMaterials[i];
    } else if (i < m_CoRenderer->sharedMaterials.size()) {
      s.m_Material = m_CoRenderer->material(i);
    }
  }
  if (m_CoMeshFilter) m_Mesh = m_CoMeshFilter->mesh();
}

void QNT_UniversalShifter::update() {
  bool anyLeft = false;
  // An empty list also leaves anyLeft false, so a component without shifts disables itself at its
  // first update.
  for (const ShiftData& s : _Shifts) anyLeft |= !s.m_DoneShifting;
  if (!anyLeft) {
    setEnabled(false);
    return;
  }
  const float dt = Time::deltaTime();
  for (ShiftData& s : _Shifts) {
    if (s.m_DoneShifting) continue;
    const Vector2 step = s._SingleShift ? s._ShiftSpeed : s._ShiftSpeed * dt;
    if (s._Shift == EShiftChannels::UV) {
      if (m_Mesh) {
        for (Vector2& uv : m_Mesh->uv) uv += step;
        m_Mesh->markChanged();
      }
    } else if (s.m_Material) {
      Vector2 offset = s.m_Material->getTextureOffset(s._TextureChannel) + step;
      // The remainder keeps the sign: 1.25 becomes 0.25 and -1.25 becomes -0.25, which looks the
      // same on a repeating texture. A single shift is left whole, so it lands exactly where it
      // was set to.
      if (!s._SingleShift && (std::abs(offset.x) > 1 || std::abs(offset.y) > 1))
        offset = {std::fmod(offset.x, 1.0f), std::fmod(offset.y, 1.0f)};
      s.m_Material->setTextureOffset(s._TextureChannel, offset);
    }
    // Set even when there was no mesh or material to move, so a single shift without a target
    // cannot keep the component enabled.
    if (s._SingleShift) s.m_DoneShifting = true;
  }
}

}  // namespace glz
