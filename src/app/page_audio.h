// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound as the browser module hands it to the page (web/app/audio.js): the clips,
// made by the synthesiser when the page asks for them (it copies each into a WebAudio buffer and
// lets it go), and every frame's voice operations from the voice planner as a flat array of
// numbers the page reads straight out of the module's memory. Nothing here calls the browser
// (src/web/web_audio_api.cpp binds it), so it runs under test on the desktop too.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/clip_library.h"
#include "platform/voice_planner.h"

namespace dk {

class Engine;

class PageAudio {
public:
    /// Numbers per operation in flatOps(), in this order: kind (VoiceOpKind), voice, clip index
    /// (-1 when it names no clip of the synthesiser), loop (0 or 1), volume (0..1), fade seconds.
    static constexpr int kOpFloats = 6;
    /// Operations waiting beyond this many are dropped, oldest first: a page that never takes
    /// them (its sound failed to start) must not fill the memory.
    static constexpr std::size_t kMaxWaiting = 4096;

    PageAudio();

    /// After every frame of the game (PageGame::setAfterFrame).
    void afterFrame(Engine& engine);
    /// Once a pass with whether the game is paused (the house-ad card, the page hidden).
    void setPaused(bool paused);
    /// The grown-up's volumes (VoicePlanner::setOutputVolume).
    void setOutputVolume(SoundCategory category, float volume) { m_planner.setOutputVolume(category, volume); }
    /// Moves the operations planned since the last take into flatOps(); returns how many.
    int takeOps();
    const std::vector<float>& flatOps() const { return m_flat; }

    static int clipCount();
    /// "" for an index out of range.
    static const char* clipName(int clip);
    static int sampleCount(int clip);
    static bool loops(int clip);
    /// The clip's length as the game counts it: the same double the desktop reads from the WAV.
    double seconds(int clip);
    /// The clip's samples (16-bit, mono, 44100 a second), made on the first call (up to a
    /// quarter of a second for the music or the cheer) and kept until released; null out of
    /// range.
    const std::vector<int16_t>* samples(int clip);
    void release(int clip);
    /// The index of a clip as the engine names it ("click", "Sounds/music_tune"), or -1.
    static int clipIndex(const std::string& clip);

private:
    void wait(std::vector<VoiceOp> ops);

    VoicePlanner m_planner;
    ClipLibrary m_lengths{""};
    std::vector<VoiceOp> m_waiting;
    std::vector<float> m_flat;
    std::map<int, std::vector<int16_t>> m_made;
};

}  // namespace dk
