#pragma once
// A CPU particle system for fire, flames and sparks: particles are emitted at
// a rate (and in bursts), fly from a cone, age, change colour and size over
// their life and are drawn as camera-facing quads with the renderer's
// material (e.g. "Particles/Additive"; its "_TintColor" tints everything).
// Randomness is the system's own, so effects do not disturb the game's draws.
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace glz {

class ParticleSystem : public Renderer {
  GLZ_COMPONENT(ParticleSystem)
public:
  // Scene fields (same names). Ranges are [min, max].
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  bool emission = true;          // rate emission on/off (bursts work either way)
  float emissionRate = 10;       // particles per second
  int maxParticles = 500;
  Vector2 startLifetime{1, 1};
  Vector2 startSpeed{1, 1};
  Vector2 startSize{0.2f, 0.2f};
  Vector2 startRotation{0, 0};   // degrees
  Vector2 angularVelocity{0, 0}; // degrees per second
  Color startColor = Color::white();
  Color startColor2 = Color::white();  // each particle picks a colour between the two
  std::vector<Color> colorOverLifetime;  // keys spread evenly over the life; empty: white
  Vector2 sizeOverLifetime{1, 1};        // size factor at birth and at death
  Vector3 direction{0, 1, 0};            // local emission axis
  float coneAngle = 15;                  // degrees around the axis
  float shapeRadius = 0;                 // particles start within this disc
  Vector3 gravity{0, 0, 0};              // world acceleration
  float drag = 0;                        // velocity lost per second (fraction)
  bool worldSpace = true;                // particles stay where they were emitted
  uint32_t seed = 0;                     // 0: a seed of its own

  void play();
  void stop();  // stops emitting; living particles fade out
  void clear();
  void emit(int count);
  void pause();
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  // Advances by dt seconds (update() does this with the frame time).
  void simulate(float dt);

  void awake() override;
  void update() override;
  Bounds bounds() const override;
  void collect(const Camera& camera, DrawList& out) override;

  void Play() { play(); }
  void Stop() { stop(); }
  void Emit(int n) { emit(n); }

private:
  struct Particle {
    Vector3 position, velocity;
    float age, lifetime;
    float size, rotation, spin;
    Color color;
  };
  float random01();
  void spawn();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0;
  Mesh mesh_;
  Matrix4 model_{1.0f};
  Bounds bounds_;
};

}  // namespace glz
