#pragma once
// Cameras look down their object's -Z. Screen points are pixels with the
// origin at the bottom-left; z of a screen or viewport point is the distance
// in world units in front of the camera. Viewport points run 0..1.
//
// A camera that is disabled in the scene draws only when asked (Render()),
// into its target texture: the texture bake camera works that way.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/types.h"
#include "platform/render/texture.h"

namespace glz {

class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  GLZ_COMPONENT(Camera)
public:
  // Scene fields (same names).
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;             // lower draws first
  int cullingMask = -1;        // layer bits
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  std::shared_ptr<RenderTexture> targetTexture;
  Vector4 rect{0, 0, 1, 1};    // viewport x, y, width, height (0..1)
  // Drawn on the screen, the edges inside this renderer's screen area are
  // smoothed once the camera has drawn (platform/render/edge_smoothing.h).
  Renderer* edgeSmoothing = nullptr;

  // The camera tagged "MainCamera"; else the enabled screen camera of lowest depth.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // Size of what the camera draws into (its rect of the target or the screen).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 worldToScreenPoint(const Vector3& world) const;
  Vector3 worldToViewportPoint(const Vector3& world) const;
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  Vector3 viewportToWorldPoint(const Vector3& viewport) const;
  Vector3 screenToViewportPoint(const Vector3& screen) const;
  Vector3 viewportToScreenPoint(const Vector3& viewport) const;
  Ray screenPointToRay(const Vector3& screen) const;
  Ray screenPointToRay(const Vector2& screen) const { return screenPointToRay(Vector3(screen, 0)); }
  Ray viewportPointToRay(const Vector3& viewport) const;

  // Draws this camera now into its target (or the screen), enabled or not.
  void Render();
  // Copies what the camera's target holds into dest, from (0, 0); uploads it.
  bool readPixels(Texture2D& dest) const;

  void onEnable() override;
  void onDisable() override;

private:
  // The pixel rectangle in the target.
  void pixelRect(int& x, int& y, int& w, int& h) const;
  friend class RenderSystem;
};

}  // namespace glz
