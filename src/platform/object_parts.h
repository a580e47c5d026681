// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The optional parts an object can carry, listed once. The scene definition, the object
// (storage, typed get and add), the copy of a definition onto an object and the scene
// reader are all written from this list; adding a part means a line here and the part's
// PartFormat in the scene reader (its key and how its fields are read).
//
// SceneObject's accessors written from this list are listed under "Part accessors" in
// scene_object.h (sprite(), addSprite(), ...).
//
// X(Type, getter, adder): the order is the order a definition's parts are copied in and the
// order a scene file's parts are read (and listed in its messages) in. A part held inside
// another part's element in the file (the UI element's image, button, text) comes after it.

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
    X(UIButton, uiButton, addUIButton)                      \
    X(UIText, uiText, addUIText)
