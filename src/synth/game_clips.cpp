// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/game_clips.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "synth/buffer_ops.h"
#include "synth/clip_renders.h"

namespace dk::synth {

namespace {

// Turns a table of recipes into finished 16-bit clips. Each recipe pairs a clip's spec with the
// function that renders its raw samples, and its place in the table is the index the other
// functions take. A caller gets an index from findClip or by counting up to clipCount, then asks
// for the spec, the length or the samples. Nothing is cached, so each synthesise call renders the
// clip anew.
struct Recipe {
    ClipSpec spec;
    Buffer (*render)(std::size_t samples);
};

// Order matters: a row inserted in the middle shifts the index of every later clip.
const Recipe kRecipes[] = {
    {{"click", 0.060, ClipKind::OneShot, -22.0}, renderClick},
    {{"pop", 0.120, ClipKind::OneShot, -20.0}, renderPop},
    {{"select", 0.250, ClipKind::OneShot, -20.0}, renderSelect},
    {{"complete", 1.200, ClipKind::OneShot, -18.0}, renderComplete},
    {{"link", 0.200, ClipKind::OneShot, -21.0}, renderLink},
    {{"spare", 0.150, ClipKind::OneShot, -24.0}, renderSpare},
    {{"pour_dry", 2.000, ClipKind::OneShot, -24.0}, renderPourDry},
    {{"pour_liquid", 2.000, ClipKind::OneShot, -22.0}, renderPourLiquid},
    {{"blender", 2.500, ClipKind::Loop, -24.0}, renderBlender},
    {{"end", 2.000, ClipKind::OneShot, -16.0}, renderEnd},
    {{"cut", 0.300, ClipKind::OneShot, -22.0}, renderCut},
    {{"splash", 0.400, ClipKind::OneShot, -20.0}, renderSplash},
    {{"scrub", 0.600, ClipKind::Loop, -24.0}, renderScrub},
    {{"swoosh", 0.300, ClipKind::OneShot, -22.0}, renderSwoosh},
    {{"music_tune", kTuneSeconds, ClipKind::Loop, -18.0}, renderMusicTune},
    {{"kitchen_ambience", 10.000, ClipKind::Loop, -36.0}, renderKitchenAmbience},
    {{"cheer", 1.600, ClipKind::OneShot, -17.0}, renderCheer},
    // The drink stations (lemonade, hot chocolate, bubble tea), the taster and the shelf.
    {{"squeeze", 0.500, ClipKind::OneShot, -22.0}, renderSqueeze},
    {{"stir", 0.550, ClipKind::OneShot, -24.0}, renderStir},
    {{"knob", 0.060, ClipKind::OneShot, -24.0}, renderKnob},
    {{"steam", 1.500, ClipKind::Loop, -28.0}, renderSteam},
    {{"whisk", 0.250, ClipKind::OneShot, -23.0}, renderWhisk},
    {{"shake", 0.350, ClipKind::OneShot, -22.0}, renderShake},
    {{"cream", 0.450, ClipKind::OneShot, -23.0}, renderCream},
    {{"seal", 0.550, ClipKind::OneShot, -21.0}, renderSeal},
    {{"spoon", 0.400, ClipKind::OneShot, -24.0}, renderSpoon},
    {{"mmm", 0.800, ClipKind::OneShot, -20.0}, renderMmm},
    {{"sip", 0.500, ClipKind::OneShot, -23.0}, renderSip},
    {{"sparkle", 0.550, ClipKind::OneShot, -22.0}, renderSparkle},
};

}  // namespace

std::size_t clipCount() { return std::size(kRecipes); }

const ClipSpec& clipSpec(std::size_t index) { return kRecipes[index].spec; }

// Linear search by exact, case-sensitive name. Test for -1 before using the result as an index:
// converted to size_t it becomes a huge number, and the lookups here do no bounds check.
int findClip(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kRecipes); ++i)
        if (name == kRecipes[i].spec.name) return static_cast<int>(i);
    return -1;
}

std::size_t sampleCount(std::size_t index) { return samplesFor(kRecipes[index].spec.seconds); }

std::vector<std::int16_t> synthesise(std::size_t index) {
    const Recipe& recipe = kRecipes[index];
    const std::size_t n = sampleCount(index);
    Buffer b = recipe.render(n);
    // Fixes the length before the fades, so that the fade-out falls on the last samples kept.
    b.resize(n);
    // Loops skip the fades, which would leave a dip at every repeat.
    if (recipe.spec.kind == ClipKind::OneShot) fadeEdges(b, 0.001, 0.004);  // begin and end on silence
    // Levelling follows the fades because they can change the loudness and peak it measures.
    setLevel(b, recipe.spec.loudDb, kPeakCeilingDb);
    std::vector<std::int16_t> pcm(n);
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767, -1.0 gives -32767, and 0.5
    // gives 16383.5, rounded to 16384. The clamp keeps the cast within 16 bits.
    for (std::size_t i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767.0));
    return pcm;
}

}  // namespace dk::synth
