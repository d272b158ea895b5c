#pragma once
// The renderer in one include: cameras, lights, renderers, materials,
// shaders, textures, the screen.
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"
#include "platform/render/texture_tiling.h"
