// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/engine.h"

namespace dk {

// Keeps a countdown for the main clip and each one-shot, and tells the owner's engine when sound
// starts or is cut off. play and playOneShot take the clip's length from the engine, and advance
// counts it down and lets a voice end without an event. stop drops everything at once.
void AudioSource::play() {
    double len = m_owner ? m_owner->engine().clipLength(clip) : 0;
    m_playing = len > 0;  // a missing clip plays nothing
    m_remaining = len;
    if (m_playing) m_owner->engine().onAudioPlay(*this, clip, false);
}

void AudioSource::playOneShot(const std::string& clipName) {
    double len = m_owner ? m_owner->engine().clipLength(clipName) : 0;
    if (len <= 0) return;
    m_oneShots.push_back({clipName, len});
    m_owner->engine().onAudioPlay(*this, clipName, true);
}

void AudioSource::stop() {
    // Read before the state is cleared: afterwards isPlaying() is false and no stop event would go
    // out.
    bool was = isPlaying();
    m_playing = false;
    m_oneShots.clear();
    if (was && m_owner) m_owner->engine().onAudioStop(*this);
}

void AudioSource::advance(double dt) {
    if (m_playing && !loop) {
        m_remaining -= dt;
        if (m_remaining <= 1e-9) m_playing = false;
    }
    for (auto& v : m_oneShots) v.remaining -= dt;
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(), [](const Voice& v) { return v.remaining <= 1e-9; }),
                     m_oneShots.end());
}

}  // namespace dk
