// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's sound through SDL_mixer: every frame the voice planner (platform/voice_planner.h)
// decides what plays on which voice; this only loads the clips and carries the planner's
// operations out on the mixer channel of the same number.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/voice_planner.h"

namespace dk {
class Engine;
}

namespace dk::sdl {

class MixerAudio {
public:
    static constexpr int kChannels = VoicePlanner::kVoices;

    /// `clipPath` maps a clip name ("click", "Sounds/music_tune") to its WAV file, "" if none.
    explicit MixerAudio(std::function<std::string(const std::string&)> clipPath);
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Opens the sound device; false (and `error`) when there is none: the game then runs
    /// silent, draining events as usual.
    bool open(std::string* error);
    bool isOpen() const;
    /// Once a frame, after Engine::frame().
    void update(Engine& engine);
    /// While minimised or while a house-ad card is up.
    void setPaused(bool paused);
    /// The grown-up's volumes (VoicePlanner::setOutputVolume).
    void setOutputVolume(SoundCategory category, float volume);

    /// What each busy channel plays, for tests and diagnostics.
    struct ChannelInfo {
        int channel;
        uint32_t source;
        bool main, loop;
        int priority;
        int volume;  ///< 0..128
    };
    std::vector<ChannelInfo> channels() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace dk::sdl
