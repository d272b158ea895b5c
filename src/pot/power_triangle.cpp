/*
 * Builds a one-triangle mesh on awake and gives it to the object's mesh filter, adding a filter if
 * there is none. Build may run again after the scene values change; UpdateColors touches only the
 * alpha. Both edit the member arrays first, then copy them into the mesh and mark it changed.
 */
#include "pot/power_triangle.h"

#include <cmath>

#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(PowerTriangle, Component) {
  t.field("Obrot", &PowerTriangle::Obrot);
  t.field("ZmiennaA", &PowerTriangle::ZmiennaA);
  t.field("ZmiennaB", &PowerTriangle::ZmiennaB);
  t.field("ZmiennaC", &PowerTriangle::ZmiennaC);
  t.field("Wielkosc", &PowerTriangle::Wielkosc);
  t.method("Build", &PowerTriangle::Build);
  t.method("UpdateColors", &PowerTriangle::UpdateColors);
}

void PowerTriangle::awake() { Build(); }

void PowerTriangle::Build() {
  vertices.assign(3, Vector3(0));
  normals.assign(3, Vector3(0));
  triangles = {0, 2, 1};
  uv = {{0.5f, 0}, {1, 1}, {0, 1}};
  // A rebuild returns the corners to opaque black, dropping any alpha UpdateColors had set.
  colors.assign(3, Color(0, 0, 0, 1));

  MeshFilter* filter = getComponent<MeshFilter>();
  if (!filter) filter = &gameObject().addComponent<MeshFilter>();
  if (!mesh) {
    mesh = std::make_shared<glz::Mesh>();
    mesh->name = "PowerTriangle";
  }
  filter->sharedMesh = mesh;
  // Cleared, not replaced: the renderer keeps following the same mesh.
  mesh->boneWeights.clear();
  mesh->bindposes.clear();

  const float z[3] = {ZmiennaA, ZmiennaB, ZmiennaC};
  for (int k = 0; k < 3; ++k) {
    // With Obrot 0, Wielkosc 2 and ZmiennaB 0.5, corner 1 lies at 120 degrees and radius 1, about
    // (-0.5, 0.87).
    const float a = (Obrot + 120.0f * float(k)) * 3.14159265358979f / 180.0f;
    vertices[size_t(k)] = Vector3(std::cos(a) * Wielkosc * z[k], std::sin(a) * Wielkosc * z[k], 0);
  }
  mesh->vertices = vertices;
  mesh->colors = colors;
  mesh->subMeshes = {triangles};
  mesh->uv = uv;
  mesh->normals = normals;
  mesh->recalculateBounds();
  mesh->markChanged();
}

void PowerTriangle::UpdateColors(float alpha) {
  for (Color& c : colors) c.a = alpha;
  if (!mesh) return;
  mesh->colors = colors;
  mesh->markChanged();
}

}  // namespace glz
