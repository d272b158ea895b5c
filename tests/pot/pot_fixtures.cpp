/*
 * Builds a cylinder wall and the bones that carry it. makeLathe writes bone indices below its bone
 * count into the weights, so makeRig should be given at least as many bones for the same mesh.
 */
#include "pot_fixtures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace glz::test {

std::shared_ptr<Mesh> makeLathe(int segments, int rings, float y0, float dy, float r, int bones) {
  auto m = std::make_shared<Mesh>();
  m->name = "lathe";
  const float top = float(rings - 1) * dy;
  for (int k = 0; k < rings; ++k)
    for (int s = 0; s <= segments; ++s) {
      // The modulo gives the last vertex of a ring the very angle of the first, so their positions
      // are identical bit for bit while u still runs on to 1.
      const float a = 6.2831853f * float(s % segments) / float(segments);
      m->vertices.push_back({r * std::cos(a), y0 + float(k) * dy, r * std::sin(a)});
      m->normals.push_back({std::cos(a), 0, std::sin(a)});
      m->uv.push_back({float(s) / float(segments), float(k) / float(rings - 1)});
      // Spread the rings over the bones: fractional bone position t.
      const float t = top > 0 ? float(k) * dy / top * float(bones - 1) : 0;
      // With 11 rings and 7 bones, ring 4 has t = 2.4: bone 2 weighs 0.6 and bone 3 0.4. The top
      // ring has t = 6, where both indices are clamped to 6.
      const int b0 = std::min(int(t), bones - 1), b1 = std::min(b0 + 1, bones - 1);
      const float f = t - float(b0);
      BoneWeight w;
      w.boneIndex = {b0, b1, 0, 0};
      w.weight = {1 - f, f, 0, 0};
      m->boneWeights.push_back(w);
    }
  std::vector<uint32_t> tris;
  const int row = segments + 1;
  for (int k = 0; k + 1 < rings; ++k)
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = uint32_t(k * row + s), b = a + 1, c = a + uint32_t(row), d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->subMeshes.push_back(std::move(tris));
  return m;
}

Rig makeRig(Mesh& mesh, int bones, float spacing) {
  Rig rig;
  rig.root = &GameObject::create("pot");
  // An offset parent, so local and world matrices differ.
  rig.root->transform().setLocalPosition({0.3f, -0.2f, 0.1f});
  mesh.bindposes.clear();
  for (int i = 0; i < bones; ++i) {
    GameObject& b = GameObject::create("bone" + std::to_string(i), &rig.root->transform());
    b.transform().setLocalPosition({0, float(i) * spacing, 0});
    rig.bones.push_back(&b.transform());
    // Taken after the bone is in place, so it includes the parent's offset.
    mesh.bindposes.push_back(glm::inverse(b.transform().localToWorldMatrix()));
  }
  return rig;
}

}  // namespace glz::test
