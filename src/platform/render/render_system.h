#pragma once
// The frame's drawing. Every enabled camera draws, those with a target
// texture first, then the screen's, each group in order of depth. A camera
// draws the renderers whose layer is in its culling mask: opaque queues
// (< 3000) sorted by state and front to back, then transparent queues sorted
// back to front. Lists are reused; a frame allocates nothing once warm.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/types.h"

namespace glz {

class Camera;
class Light;
class Material;
class Mesh;
class Renderer;
struct WarmDraw;

struct DrawItem {
  const Mesh* mesh;
  int subMesh;
  Material* material;
  const Matrix4* model;  // stays valid until the camera has drawn
  Renderer* renderer;
  int queue;
  float depth;  // distance along the camera's view
  uintptr_t stateKey;
  uint32_t order;  // insertion order: ties keep it, so coplanar quads do not flicker
};

class DrawList {
public:
  // mesh must outlive the camera's pass (renderers keep their own).
  void add(const Mesh* mesh, int subMesh, Material* material, const Matrix4* model, Renderer* renderer,
           const Vector3& center);
  void begin(const Camera& camera);
  std::vector<DrawItem>& items() { return items_; }

private:
  std::vector<DrawItem> items_;
  Vector3 eye_{0}, forward_{0, 0, -1};
  bool ortho_ = false;
};

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  int meshUploads = 0;
  int64_t smoothedPixels = 0;  // pixels of the edge smoothing pass
};

class RenderSystem {
public:
  // All enabled cameras; does nothing without a graphics context.
  static void renderFrame();
  // One camera, now, into its target (Camera::Render()).
  static void renderCamera(Camera& camera);

  // While set, renderFrame draws only this camera (a splash over a scene
  // that is getting ready); null draws them all again.
  static void setOnlyCamera(Camera* camera);
  // Drawn after every camera, over the whole screen (an immediate-mode
  // interface such as the debug console); empty for none.
  static void setOverlay(std::function<void()> draw);
  static Camera* onlyCamera();
  // Makes, out of sight, the draws the other cameras will make that were not
  // made before, until `seconds` have passed: programs compile, textures and
  // meshes upload and the software renderer builds its code for them, so
  // that the first frame they show in costs what later ones do. True when
  // nothing was left.
  static bool warmUp(double seconds);

  // Counters of the frame so far (reset by renderFrame).
  static const RenderStats& stats();
  static void resetStats();

  // Registration (renderers, cameras and lights while enabled).
  static void add(Renderer* r);
  static void remove(Renderer* r);
  static void add(Camera* c);
  static void remove(Camera* c);
  static void add(Light* l);
  static void remove(Light* l);
  static const std::vector<Camera*>& cameras();
  static const std::vector<Light*>& lights();
  static const std::vector<Renderer*>& renderers();

  // Renderer side: GL buffers of a mesh, uploaded when its version changed.
  static bool bindMesh(const Mesh& mesh);
  // Forgets every GL object (the context goes away).
  static void releaseGpu();
  // Opaque draws back to front instead of front to back: a check for depth
  // fighting (tests). Where no two surfaces fight, the depth test alone
  // decides every pixel and the picture is the same either way.
  static void setOpaqueBackToFront(bool on);

private:
  // A draw for the worker to make ahead, unless one like it was noted.
  static void noteAhead(const WarmDraw& w);
  // The edge smoothing pass over the target's screen area (Camera::edgeSmoothing).
  static void smoothEdges(const Camera& camera, const Renderer& target, int vx, int vy, int vw, int vh);
};

}  // namespace glz
