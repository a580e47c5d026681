// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game sounds like, decided once for every front end: each frame the planner drains the
// engine's audio events and turns them, by the mixer's rules, into plain operations on a fixed
// set of voices. The desktop mixer and the browser page only carry the operations out, so a
// rule of mixing lives here and both front ends sound alike.
//
// The rules. There are kVoices voices; a new sound takes a free one, else the voice of the least
// important sound playing (priority 0 is the most important; among equals the oldest) when that
// is no more important than the new one, else it is not heard. A source's own clip replaces
// itself when it starts again; its one-shots play over it and over each other. Loops fade in
// and out over kLoopFadeSeconds, everything else starts and stops at once. A voice's volume is
// its source's volume times its category's master volume, and nothing is heard from an object
// that is switched off; the engine's own voice (Engine::playSound, for button clicks) follows
// the effects volume alone. Pausing holds every voice where it is.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_source.h"
#include "platform/math.h"

namespace dk {

class Engine;
class AudioSource;

enum class VoiceOpKind : uint8_t {
    Start = 0,      ///< play `clip` on `voice` from its start (whatever played there stops)
    Stop = 1,       ///< silence `voice`, fading out over `fadeSeconds`
    SetVolume = 2,  ///< `voice` now at `volume`
    Pause = 3,      ///< hold every voice
    Resume = 4,     ///< carry on where they were held
};

struct VoiceOp {
    VoiceOpKind kind = VoiceOpKind::Start;
    int voice = -1;         ///< 0 .. kVoices-1; -1 for Pause and Resume
    std::string clip;       ///< Start: the clip's name as the engine has it ("Sounds/music_tune" too)
    bool loop = false;      ///< Start: over and over until stopped
    float volume = 0;       ///< Start, SetVolume: 0..1
    float fadeSeconds = 0;  ///< Start: fade in over this; Stop: fade out over this; 0 = at once
};

class VoicePlanner {
public:
    static constexpr int kVoices = 16;
    static constexpr float kLoopFadeSeconds = 0.08f;
    /// The source id of the voices Engine::playSound starts (its events come from source 0).
    static constexpr uint32_t kEngineVoice = UINT32_MAX;

    /// Once a frame, after Engine::frame(): drains the engine's audio events and plans them.
    /// Voices end by themselves when their clip has run its length in the engine's time.
    void update(Engine& engine);
    /// While minimised, hidden or behind a house-ad card (the engine then runs no frames).
    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    /// The grown-up's volume of a category (0..1, the grown-ups' corner's), over the game's
    /// own: voices already playing follow it at the next update.
    void setOutputVolume(SoundCategory category, float volume) { m_output[static_cast<int>(category)] = clamp01(volume); }
    float outputVolume(SoundCategory category) const { return m_output[static_cast<int>(category)]; }
    /// The operations planned since the last take, in order.
    std::vector<VoiceOp> takeOps();
    /// The front end could not play what it was told to start on `voice` (a clip that did not
    /// load): the voice is free again.
    void voiceFailed(int voice);

    /// What a voice plays in the plan.
    struct Voice {
        uint32_t source = 0;  ///< the audio source's id, kEngineVoice, or 0 = free or fading out
        std::string clip;
        bool main = false;  ///< the source's own clip (not one of its one-shots)
        bool loop = false;
        int priority = 256;
        float volume = 0;
        uint64_t started = 0;  ///< order of starting, for "the oldest loses"
        double endsAt = 0;     ///< engine time it falls silent (infinity for a loop)
    };
    const Voice& voice(int v) const { return m_voices[v]; }
    /// Whether the voice plays something of a source (not free, not fading out) at the engine
    /// time of the last update.
    bool busy(int v) const { return m_voices[v].source != 0 && m_voices[v].endsAt > m_now; }

private:
    bool sounding(int v) const { return m_voices[v].endsAt > m_now; }
    void release(int v, bool fade);
    int pick(int priority);
    void start(const AudioSource& source, const std::string& clip, bool main, float volume, double length);
    void followSources(Engine& engine);

    Voice m_voices[kVoices];
    std::vector<VoiceOp> m_ops;
    double m_now = 0;
    uint64_t m_serial = 0;
    bool m_paused = false;
    float m_output[2] = {1, 1};  ///< by SoundCategory
};

}  // namespace dk
