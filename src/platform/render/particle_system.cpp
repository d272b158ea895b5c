/*
 * Simulates particles and draws each as a camera-facing quad. A step in simulate ages and moves
 * the living, removes the dead, then spawns new ones; collect later rebuilds the mesh from what is
 * left. Playing controls only timed emission, so particles outlive a stop, while pausing freezes
 * everything. Positions and velocities are in world or object space according to worldSpace, which
 * spawn, simulate, bounds and collect each consult, so switching it with particles alive misplaces
 * them.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace glz {

GLZ_REGISTER(ParticleSystem, Renderer) {
  t.field("duration", &ParticleSystem::duration);
  t.field("looping", &ParticleSystem::looping);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("emission", &ParticleSystem::emission);
  t.field("emissionRate", &ParticleSystem::emissionRate);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startRotation", &ParticleSystem::startRotation);
  t.field("angularVelocity", &ParticleSystem::angularVelocity);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("startColor2", &ParticleSystem::startColor2);
  t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  t.field("direction", &ParticleSystem::direction);
  t.field("coneAngle", &ParticleSystem::coneAngle);
  t.field("shapeRadius", &ParticleSystem::shapeRadius);
  t.field("gravity", &ParticleSystem::gravity);
  t.field("drag", &ParticleSystem::drag);
  t.field("worldSpace", &ParticleSystem::worldSpace);
  t.field("seed", &ParticleSystem::seed);
  t.method("Play", &ParticleSystem::Play);
  t.method("Stop", &ParticleSystem::Stop);
  t.method("Emit", &ParticleSystem::Emit);
}

namespace {
// Systems without a seed each advance this shared counter, so they differ from one another, yet a
// run that seeds them in the same order repeats.
uint32_t gSeedCounter = 0x9E3779B9u;
constexpr float kDeg = 3.14159265358979f / 180.0f;
}  // namespace

float ParticleSystem::random01() {
  if (!rng_) rng_ = seed ? seed : (gSeedCounter += 0x6D2B79F5u);  // emitted before it woke
  // xorshift32: cheap, and the same on every toolchain.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits fit a float exactly; the result runs from 0 to 1, both included.
  return float(rng_ >> 8) * (1.0f / 16777215.0f);
}

void ParticleSystem::awake() {
  rng_ = seed ? seed : (gSeedCounter += 0x6D2B79F5u);
  // Xorshift never leaves a zero state, so zero must not be the start.
  if (!rng_) rng_ = 1;
  // Reserving for the full count up front spares reallocations while playing, unless maxParticles
  // is raised later.
  int cap = maxParticles > 0 ? maxParticles : 0;
  particles_.reserve(size_t(cap));
  mesh_.dynamic = true;
  mesh_.vertices.reserve(size_t(cap) * 4);
  mesh_.colors.reserve(size_t(cap) * 4);
  mesh_.uv.reserve(size_t(cap) * 4);
  mesh_.subMeshes.resize(1);
  mesh_.subMeshes[0].reserve(size_t(cap) * 6);
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  // Calling this while playing only lifts a pause; the clock restarts only after the system has
  // stopped.
  if (!playing_) time_ = 0;
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::stop() {
  playing_ = false;
  paused_ = false;
}

void ParticleSystem::pause() { paused_ = true; }

void ParticleSystem::clear() { particles_.clear(); }

// Works whether or not the system is playing; spawn drops whatever exceeds maxParticles.
void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
  if (int(particles_.size()) >= maxParticles) return;
  Particle p;
  auto range = [this](const Vector2& r) { return r.x + (r.y - r.x) * random01(); };
  // A direction inside the cone around the axis.
  Vector3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vector3(0, 1, 0);
  // The helper must not be near-parallel to the axis, or the cross product vanishes and
  // normalising it yields NaN.
  Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  Vector3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
  float phi = random01() * 6.2831853f;
  float cosMax = std::cos(coneAngle * kDeg);
  // Even steps in the cosine spread directions evenly over the cone's cap. With coneAngle 60,
  // cosMax is 0.5, and a random 0.5 gives cosT 0.75, about 41 degrees off the axis.
  float cosT = 1 - random01() * (1 - cosMax);
  float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  Vector3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
  // The square root spreads starts evenly over the disc instead of crowding its centre: a random
  // 0.25 gives half the radius.
  float r = shapeRadius * std::sqrt(random01());
  float phi2 = random01() * 6.2831853f;
  Vector3 offset = (u * std::cos(phi2) + v * std::sin(phi2)) * r;
  float speed = range(startSpeed);
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.transformPoint(offset);
    p.velocity = t.transformDirection(dir) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.age = 0;
  // The floor keeps age / lifetime finite in collect.
  p.lifetime = std::max(range(startLifetime), 1e-3f);
  p.size = range(startSize);
  p.rotation = range(startRotation) * kDeg;
  p.spin = range(angularVelocity) * kDeg;
  p.color = Lerp(startColor, startColor2, random01());
  particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Age and move; dead particles leave by swapping with the last.
  Vector3 g = worldSpace ? gravity : transform().inverseTransformDirection(gravity);
  // With drag 2 and a step of 0.1, 0.8 of the velocity is kept. The clamp stops a long step from
  // reversing it.
  float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put, because the particle moved into this place has not been stepped yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (playing_) {
    time_ += dt;
    if (emission && emissionRate > 0) {
      // Fractions carry over: a rate of 10 over 0.25 s adds 2.5, so two spawn and 0.5 waits. Debt
      // is paid even when spawn refuses at the limit, so no burst follows once there is room.
      emitDebt_ += emissionRate * dt;
      while (emitDebt_ >= 1) {
        spawn();
        emitDebt_ -= 1;
      }
    }
    if (!looping && time_ >= duration) playing_ = false;
  }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), {0, 0, 0}};
  Vector3 mn = particles_[0].position, mx = mn;
  float s = 0;
  for (const auto& p : particles_) {
    mn = glm::min(mn, p.position);
    mx = glm::max(mx, p.position);
    s = std::max(s, p.size);
  }
  // A rotated quad's corner reaches about 0.707 of its size from the centre, so 0.75 covers any
  // angle.
  s *= std::max(sizeOverLifetime.x, sizeOverLifetime.y) * 0.75f;
  Bounds b;
  b.setMinMax(mn - Vector3(s), mx + Vector3(s));
  return worldSpace ? b : transformBounds(b, transform().localToWorldMatrix());
}

void ParticleSystem::collect(const Camera& camera, DrawList& out) {
  if (particles_.empty() || sharedMaterials.empty() || !sharedMaterials[0]) return;
  const Transform& cam = camera.transform();
  Vector3 right = cam.right(), up = cam.up();
  if (!worldSpace) {
    // The model matrix will turn the vertices, so the camera's axes are first taken into object
    // space to keep quads facing the camera.
    right = transform().inverseTransformDirection(right);
    up = transform().inverseTransformDirection(up);
    model_ = transform().localToWorldMatrix();
  } else {
    model_ = Matrix4(1.0f);
  }
  size_t n = particles_.size();
  mesh_.vertices.resize(n * 4);
  mesh_.colors.resize(n * 4);
  mesh_.uv.resize(n * 4);
  mesh_.subMeshes.resize(1);
  auto& tris = mesh_.subMeshes[0];
  tris.resize(n * 6);
  size_t keys = colorOverLifetime.size();
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    float t = p.age / p.lifetime;
    Color c = p.color;
    if (keys == 1) {
      const Color& k = colorOverLifetime[0];
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    } else if (keys > 1) {
      float f = t * float(keys - 1);
      // With 3 keys and t 0.75, f is 1.5, halfway between keys 1 and 2. The limit keeps k0 + 1
      // valid when t reaches 1.
      size_t k0 = std::min(size_t(f), keys - 2);
      Color k = Lerp(colorOverLifetime[k0], colorOverLifetime[k0 + 1], f - float(k0));
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    float half = p.size * Lerp(sizeOverLifetime.x, sizeOverLifetime.y, t) * 0.5f;
    float cs = std::cos(p.rotation) * half, sn = std::sin(p.rotation) * half;
    // The quad's half-axes, turned by the particle's rotation within the camera plane.
    Vector3 ax = right * cs + up * sn, ay = up * cs - right * sn;
    Vector3* v = &mesh_.vertices[i * 4];
    v[0] = p.position - ax - ay;
    v[1] = p.position + ax - ay;
    v[2] = p.position + ax + ay;
    v[3] = p.position - ax + ay;
    for (int k = 0; k < 4; ++k) mesh_.colors[i * 4 + size_t(k)] = c;
    Vector2* uv = &mesh_.uv[i * 4];
    uv[0] = {0, 0};
    uv[1] = {1, 0};
    uv[2] = {1, 1};
    uv[3] = {0, 1};
    uint32_t b = uint32_t(i * 4);
    uint32_t* q = &tris[i * 6];
    q[0] = b;
    q[1] = b + 1;
    q[2] = b + 2;
    q[3] = b;
    q[4] = b + 2;
    q[5] = b + 3;
  }
  mesh_.markChanged();
  out.add(&mesh_, 0, sharedMaterials[0].get(), &model_, this, bounds().center);
}

}  // namespace glz
