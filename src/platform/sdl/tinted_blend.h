// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A tinted picture blended 1:1 into a 32-bit surface, the way SDL's software renderer blends
// it, but passing over every pixel that shows nothing. The title's brown outline is a dozen
// copies of a text whose box is mostly see-through; the renderer works every pixel of each.
//
// The renderer's arithmetic differs between SDL versions and between tinted and plain copies,
// so nothing here is assumed: a blend is only used for a tint and a target layout after a
// check against the renderer's own blit, over every alpha against a spread of backgrounds,
// gave the same bytes (tintedBlendMatches()). An untinted copy at full alpha takes another
// road in SDL 2.26 (a quicker, rougher blend) that this does not follow: the check refuses
// it, and the renderer draws those.

#include <SDL.h>

#include "platform/frame_damage.h"

namespace dk::sdl {

/// A tint and its alpha, 0..255 each.
struct Tint {
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Tint&) const = default;
};

/// Blends `src` (ARGB8888) drawn with its top-left at (x, y) and tinted by `tint` into `dst`
/// (ARGB8888 or RGB888), over only the pixels of `part`. False, drawing nothing, for any other
/// layout.
bool blendTinted(const SDL_Surface* src, int x, int y, Tint tint, const PixelRect& part, SDL_Surface* dst);

/// Whether blendTinted() gives what SDL_BlitSurface gives for this tint into a surface of
/// `dstFormat`, in every channel the target keeps.
bool tintedBlendMatches(Uint32 dstFormat, Tint tint);

}  // namespace dk::sdl
