/*
 * Animates a row of dots by fading their materials' alpha. Show starts the cycle, update picks the
 * dot to dim and eases the alphas toward their targets, and apply writes them to the renderers.
 * start sizes both alpha arrays to Dots.
 */
#include "printshop/print_upload_progress.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace glz {

GLZ_REGISTER(PrintUploadProgress, Component) {
  t.field("Dots", &PrintUploadProgress::Dots);
  t.method("Show", &PrintUploadProgress::Show);
  t.method("Stop", &PrintUploadProgress::Stop);
}

void PrintUploadProgress::start() {
  cycle = 0;
  alphas.assign(Dots.size(), 1.0f);
  alphas_target.assign(Dots.size(), 1.0f);
  apply();
}

void PrintUploadProgress::Show() {
  running = true;
  cycle = 0;
  // A full step passes before the first change, and cycle advances first, so dot 1 is the first to
  // dim.
  timer = kStep;
}

void PrintUploadProgress::Stop() {
  running = false;
  alphas.assign(Dots.size(), 1.0f);
  alphas_target.assign(Dots.size(), 1.0f);
  apply();
}

void PrintUploadProgress::update() {
  if (!running) return;
  timer -= Time::deltaTime();
  if (timer <= 0) {
    timer = kStep;
    cycle = (cycle + 1) % kCycle;
    for (size_t i = 0; i < alphas_target.size(); ++i) alphas_target[i] = int(i) == cycle ? 0.1f : 1.0f;
  }
  // A dimming dot goes 1, 0.91, 0.829 in successive updates.
  for (size_t i = 0; i < alphas.size(); ++i) alphas[i] = Lerp(alphas[i], alphas_target[i], 0.1f);
  apply();
}

void PrintUploadProgress::apply() {
  for (size_t i = 0; i < Dots.size() && i < alphas.size(); ++i)
    if (Dots[i])
      if (auto* r = Dots[i]->getComponent<Renderer>())
        if (auto m = r->material(0)) m->setColor("_Color", {1, 1, 1, alphas[i]});
}

}  // namespace glz
