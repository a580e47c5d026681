// SPDX-License-Identifier: GPL-3.0-or-later
// The C API web/app/audio.js calls: the game's clips (names, lengths, samples made on request)
// and the voice operations planned since it last looked, as numbers straight out of the
// module's memory. The page's game feeds the operations in (web_audio.h).
#include <emscripten/emscripten.h>

#include <cstdint>

#include "synth/synth_basics.h"
#include "web/web_audio.h"

namespace dk::web {

PageAudio& pageAudio() {
    static PageAudio audio;
    return audio;
}

}  // namespace dk::web

extern "C" {

EMSCRIPTEN_KEEPALIVE int dk_audio_clip_count() { return dk::PageAudio::clipCount(); }
/// "" out of range.
EMSCRIPTEN_KEEPALIVE const char* dk_audio_clip_name(int clip) { return dk::PageAudio::clipName(clip); }
EMSCRIPTEN_KEEPALIVE int dk_audio_sample_rate() { return dk::synth::kRate; }
EMSCRIPTEN_KEEPALIVE int dk_audio_clip_sample_count(int clip) { return dk::PageAudio::sampleCount(clip); }
/// The length the game counts with, in seconds (the desktop's WAV header gives the same).
EMSCRIPTEN_KEEPALIVE double dk_audio_clip_seconds(int clip) { return dk::web::pageAudio().seconds(clip); }
EMSCRIPTEN_KEEPALIVE int dk_audio_clip_loops(int clip) { return dk::PageAudio::loops(clip) ? 1 : 0; }

/// The clip's 16-bit samples, dk_audio_clip_sample_count() of them, made now if not yet (the
/// music or the cheer takes a quarter of a second); valid until released. Null out of range.
EMSCRIPTEN_KEEPALIVE const int16_t* dk_audio_clip_samples(int clip) {
    const auto* pcm = dk::web::pageAudio().samples(clip);
    return pcm ? pcm->data() : nullptr;
}
/// The page has its own copy now: the module's goes.
EMSCRIPTEN_KEEPALIVE void dk_audio_clip_release(int clip) { dk::web::pageAudio().release(clip); }

/// Moves the operations planned since the last call into dk_audio_ops(); returns how many.
EMSCRIPTEN_KEEPALIVE int dk_audio_take_ops() { return dk::web::pageAudio().takeOps(); }
/// dk_audio_op_floats() floats an operation (see PageAudio::kOpFloats), valid until the next take.
EMSCRIPTEN_KEEPALIVE const float* dk_audio_ops() { return dk::web::pageAudio().flatOps().data(); }
EMSCRIPTEN_KEEPALIVE int dk_audio_op_floats() { return dk::PageAudio::kOpFloats; }

}  // extern "C"
