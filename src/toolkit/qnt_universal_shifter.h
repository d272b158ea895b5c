#pragma once
// QNT_UniversalShifter: scrolls textures. Each shift moves either a
// material's texture offset (`TEXTURE`, by property name) or every texture
// coordinate of the object's own mesh copy (`UV`), by `_ShiftSpeed` per
// second, or once by `_ShiftSpeed` (`_SingleShift`). A continuous texture
// offset is kept within [-1, 1] by its remainder, so it never loses
// precision however long the room stays open. Once no shift is left to run
// the component disables itself. Per frame: no allocation.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "toolkit/qnt_enums.h"

namespace glz {

class Material;
class Mesh;
class MeshFilter;
class Renderer;

struct ShiftData {
  EShiftChannels _Shift = EShiftChannels::TEXTURE;
  std::string _TextureChannel = "_MainTex";
  Vector2 _ShiftSpeed{0, 0};
  int _MaterialIndex = 0;
  bool _UseSharedMaterial = false;
  bool _SingleShift = false;
  bool m_DoneShifting = false;
  std::shared_ptr<Material> m_Material;  // found at start
};

class QNT_UniversalShifter : public Component {
  GLZ_COMPONENT(QNT_UniversalShifter)
public:
  std::vector<ShiftData> _Shifts;

  Renderer* m_CoRenderer = nullptr;
  MeshFilter* m_CoMeshFilter = nullptr;
  std::shared_ptr<Mesh> m_Mesh;

  void start() override;
  void update() override;
};

template <>
struct FieldTraits<ShiftData> {
  static void load(ShiftData& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace glz
