// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's sound inside the browser module: the one PageAudio of the page, which the C API
// in web_audio_api.cpp hands to web/app/audio.js. The page's game feeds it:
//
//   game.setAfterFrame([](dk::Engine& e) { dk::web::pageAudio().afterFrame(e); });
//   ... after every pass of dk_frame / dk_run_frames:
//   dk::web::pageAudio().setPaused(game.loop().paused());

#include "app/page_audio.h"

namespace dk::web {

PageAudio& pageAudio();

}  // namespace dk::web
