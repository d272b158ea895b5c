#pragma once
// Clips, curves, eases and tweens in one include.
#include "platform/anim/animation.h"
#include "platform/anim/clip.h"
#include "platform/anim/curve.h"
#include "platform/anim/ease.h"
#include "platform/anim/property.h"
#include "platform/anim/tween.h"
