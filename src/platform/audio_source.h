// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound emitter of an object. The engine keeps its state (what plays, for how long); the
// desktop front end mirrors that state on the mixer.

#include <cstdint>
#include <string>
#include <vector>

namespace dk {

class SceneObject;

enum class SoundCategory : uint8_t { Effects, Music };

class AudioSource {
public:
    std::string clip;  ///< clip name, e.g. "click"; "" = none
    bool loop = false;
    float volume = 1;
    int priority = 128;  ///< 0 most important .. 256 least
    bool playOnAwake = false;
    SoundCategory category = SoundCategory::Effects;

    /// Starts `clip` from its beginning (restarts it when it already plays).
    void play();
    /// Plays `clipName` once over whatever the source plays, without touching `clip`.
    void playOneShot(const std::string& clipName);
    /// Stops the main clip and every one-shot.
    void stop();
    /// True while the main clip or a one-shot still sounds.
    bool isPlaying() const { return m_playing || !m_oneShots.empty(); }

    // Engine side.
    struct Voice {
        std::string clip;
        double remaining = 0;  ///< seconds left; ignored when looping
    };
    uint32_t id() const { return m_id; }
    bool mainPlaying() const { return m_playing; }
    double mainRemaining() const { return m_remaining; }
    const std::vector<Voice>& oneShots() const { return m_oneShots; }
    void advance(double dt);
    void attach(SceneObject* owner, uint32_t id) {
        m_owner = owner;
        m_id = id;
    }
    SceneObject* owner() const { return m_owner; }

private:
    SceneObject* m_owner = nullptr;
    uint32_t m_id = 0;
    bool m_playing = false;
    double m_remaining = 0;
    std::vector<Voice> m_oneShots;
};

}  // namespace dk
