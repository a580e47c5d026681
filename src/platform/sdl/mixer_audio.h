#pragma once
// The engine's audio sources heard through SDL_mixer. The engine keeps the state (what plays,
// loops, for how long); every frame this drains its audio events onto mixer channels and keeps
// each channel's volume at the source's volume times its category's master volume.

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <cstdint>

namespace dk {
class Engine;
}

namespace dk::sdl {

class MixerAudio {
public:
    static constexpr int kChannels = 16;
    static constexpr int kLoopFadeMs = 80;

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
