// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/voice_planner.h"

#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/scene_object.h"

namespace dk {

// Turns the engine's audio events and the state of its sources into operations on the voices. An
// update moves the clock, clears the voices that have run out, plays the events through start,
// pick and release, and last brings each remaining voice's volume in line with its source.
// m_voices is the plan and m_ops the queue of changes to carry out in order. A voice whose clip
// has run its length is cleared without an operation, since the clip ends by itself.
std::vector<VoiceOp> VoicePlanner::takeOps() { return std::exchange(m_ops, {}); }

// A call that changes nothing queues nothing, so Pause and Resume strictly alternate in the queue.
void VoicePlanner::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    VoiceOp op;
    op.kind = paused ? VoiceOpKind::Pause : VoiceOpKind::Resume;
    m_ops.push_back(op);
}

void VoicePlanner::voiceFailed(int v) {
    if (v >= 0 && v < kVoices) m_voices[v] = {};
}

// Queues a Stop only if the voice still sounds, and clears its entry either way. `fade` counts for
// loops alone; a one-shot is cut at once.
void VoicePlanner::release(int v, bool fade) {
    if (sounding(v)) {
        VoiceOp op;
        op.kind = VoiceOpKind::Stop;
        op.voice = v;
        const bool fades = fade && m_voices[v].loop;
        op.fadeSeconds = fades ? kLoopFadeSeconds : 0.0f;
        m_ops.push_back(op);
        // With source 0 the volume pass of update skips the voice, while the endsAt set below
        // keeps pick from taking it as free.
        m_voices[v] = {};
        // A fading loop still sounds a moment: not free yet, but the first to give way.
        if (fades) m_voices[v].endsAt = m_now + kLoopFadeSeconds;
        return;
    }
    m_voices[v] = {};
}

int VoicePlanner::pick(int priority) {
    for (int v = 0; v < kVoices; ++v)
        if (!sounding(v)) {
            m_voices[v] = {};
            return v;
        }
    int victim = -1;
    for (int v = 0; v < kVoices; ++v) {
        const Voice& c = m_voices[v];
        // A lower number is more important. For a new sound of 128, a voice at 100 is passed over,
        // and of voices at 128 and 200 the one at 200 gives way.
        if (c.priority < priority) continue;
        if (victim < 0 || c.priority > m_voices[victim].priority ||
            (c.priority == m_voices[victim].priority && c.started < m_voices[victim].started))
            victim = v;
    }
    // No fade here: the caller starts a clip on this voice next, so the Stop must be queued before
    // that Start.
    if (victim >= 0) release(victim, false);
    return victim;
}

void VoicePlanner::start(const AudioSource& source, const std::string& clip, bool main, float volume, double length) {
    // Tested before anything is released, so a clip without a length leaves the source's current
    // sound playing.
    if (length <= 0) return;
    if (main)  // restarting the main clip replaces it; its one-shots carry on
        for (int v = 0; v < kVoices; ++v)
            if (m_voices[v].source == source.id() && m_voices[v].main) release(v, false);
    const int v = pick(source.priority);
    if (v < 0) return;
    const bool loop = main && source.loop;
    VoiceOp op;
    op.kind = VoiceOpKind::Start;
    op.voice = v;
    op.clip = clip;
    op.loop = loop;
    op.volume = volume;
    op.fadeSeconds = loop ? kLoopFadeSeconds : 0.0f;
    m_ops.push_back(op);
    Voice& voice = m_voices[v];
    voice.source = source.id();
    voice.clip = clip;
    voice.main = main;
    voice.loop = loop;
    voice.priority = source.priority;
    voice.volume = volume;
    voice.started = ++m_serial;
    // A loop ends only through release; a one-shot of 1.5 seconds started at time 10 ends at 11.5.
    voice.endsAt = loop ? std::numeric_limits<double>::infinity() : m_now + length;
}

void VoicePlanner::update(Engine& engine) {
    std::vector<AudioEvent> events = engine.takeAudioEvents();
    // The clock must move before the events are handled, as start and sounding both measure
    // against m_now.
    m_now = engine.time();
    for (int v = 0; v < kVoices; ++v)
        if (!sounding(v)) m_voices[v] = {};  // ran its length, or finished fading

    std::unordered_map<uint32_t, AudioSource*> sources;
    for (SceneObject* o : engine.allObjects())
        if (AudioSource* a = o->audio()) sources[a->id()] = a;

    AudioSource engineVoice;
    engineVoice.attach(nullptr, kEngineVoice);
    for (const AudioEvent& e : events) {
        if (e.source == 0 && e.kind == AudioEvent::OneShot) {
            start(engineVoice, e.clip, false, clamp01(engine.categoryVolume(SoundCategory::Effects) * outputVolume(SoundCategory::Effects)),
                  engine.clipLength(e.clip));
            continue;
        }
        // Handled before the source is looked up, so a Stop still works when its object has gone.
        if (e.kind == AudioEvent::Stop) {
            for (int v = 0; v < kVoices; ++v)
                if (m_voices[v].source == e.source) release(v, true);
            continue;
        }
        auto it = sources.find(e.source);
        if (it == sources.end()) continue;  // the object went in the same frame
        const AudioSource& a = *it->second;
        start(a, e.clip, e.kind == AudioEvent::Play, clamp01(a.volume * engine.categoryVolume(a.category) * outputVolume(a.category)),
              engine.clipLength(e.clip));
    }

    for (int v = 0; v < kVoices; ++v) {
        Voice& c = m_voices[v];
        if (c.source == 0) continue;
        float target;
        if (c.source == kEngineVoice) {
            target = engine.categoryVolume(SoundCategory::Effects) * outputVolume(SoundCategory::Effects);
        } else {
            auto it = sources.find(c.source);
            // Gone with its object, or its main clip ended in the engine's view: let it go too.
            if (it == sources.end() || (c.main && !it->second->mainPlaying())) {
                release(v, true);
                continue;
            }
            const AudioSource& a = *it->second;
            target = a.volume * engine.categoryVolume(a.category) * outputVolume(a.category);
            // A voice of a switched-off object is muted but keeps its place, and is heard again
            // once the object is active.
            if (!a.owner() || !a.owner()->activeInWorld()) target = 0;
        }
        target = clamp01(target);
        // Exact comparison is enough: c.volume holds an earlier result of the same clamped
        // product, so unchanged inputs queue nothing.
        if (target == c.volume) continue;
        c.volume = target;
        VoiceOp op;
        op.kind = VoiceOpKind::SetVolume;
        op.voice = v;
        op.volume = target;
        m_ops.push_back(op);
    }
}

}  // namespace dk
