// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The optional parts an object can carry, listed once. The scene definition, the object
// (storage, typed get and add) and the copy of a definition onto an object are all written
// from this list; adding a part means a line here and its reading in the scene reader.
//
// X(Type, getter, adder): the order is the order a definition's parts are copied in.

#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/collider.h"
#include "platform/particle_emitter.h"
#include "platform/sprite.h"
#include "platform/ui.h"

#define DK_OBJECT_PARTS(X)                                  \
    X(Sprite, sprite, addSprite)                            \
    X(SpriteAnimation, spriteAnimation, addSpriteAnimation) \
    X(Animator, animator, addAnimator)                      \
    X(AudioSource, audio, addAudio)                         \
    X(ParticleEmitter, particles, addParticles)             \
    X(Body2D, body, addBody)                                \
    X(UIRect, uiRect, addUIRect)                            \
    X(UIImage, uiImage, addUIImage)                         \
    X(UIText, uiText, addUIText)                            \
    X(UIButton, uiButton, addUIButton)
