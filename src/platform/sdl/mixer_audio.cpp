#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine.h"
#include "platform/scene_object.h"

namespace dk::sdl {

namespace {
// Channels of Engine::playSound (events of source 0): effects that belong to no object.
constexpr uint32_t kEngineVoice = UINT32_MAX;

/// A mixer channel volume (0..128) for a volume of 0..1, clamped.
int mixVolume(float volume) { return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)); }
}  // namespace

struct MixerAudio::Impl {
    struct Channel {
        uint32_t source = 0;   ///< 0 = free
        bool main = false;     ///< the source's own clip (not a one-shot)
        bool loop = false;
        int priority = 256;
        uint64_t started = 0;
    };
    std::function<std::string(const std::string&)> clipPath;
    bool open = false;
    bool paused = false;
    uint64_t serial = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_set<std::string> warned;
    Channel channels[kChannels];

    Mix_Chunk* chunk(const std::string& clip) {
        if (auto it = chunks.find(clip); it != chunks.end()) return it->second;
        std::string path = clipPath ? clipPath(clip) : "";
        Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
        if (!c && warned.insert(clip).second) std::fprintf(stderr, "drink-kitchen: cannot load sound %s: %s\n", clip.c_str(), Mix_GetError());
        chunks[clip] = c;
        return c;
    }

    bool busy(int ch) const { return channels[ch].source != 0 && Mix_Playing(ch); }

    void release(int ch, bool fade) {
        if (Mix_Playing(ch)) {
            if (fade && channels[ch].loop) Mix_FadeOutChannel(ch, kLoopFadeMs);
            else Mix_HaltChannel(ch);
        }
        channels[ch] = {};
    }

    /// A free channel, or the one playing the least important sound when that is no more
    /// important than `priority` (0 is the most important); -1 when the new sound loses.
    int pick(int priority) {
        for (int ch = 0; ch < kChannels; ++ch)
            if (!Mix_Playing(ch)) {
                channels[ch] = {};
                return ch;
            }
        int victim = -1;
        for (int ch = 0; ch < kChannels; ++ch) {
            const Channel& c = channels[ch];
            if (c.priority < priority) continue;
            if (victim < 0 || c.priority > channels[victim].priority ||
                (c.priority == channels[victim].priority && c.started < channels[victim].started))
                victim = ch;
        }
        if (victim >= 0) release(victim, false);
        return victim;
    }

    void start(const AudioSource& src, const std::string& clip, bool main, float volume) {
        Mix_Chunk* c = chunk(clip);
        if (!c) return;
        if (main)  // restarting the main clip replaces it; its one-shots carry on
            for (int ch = 0; ch < kChannels; ++ch)
                if (channels[ch].source == src.id() && channels[ch].main) release(ch, false);
        int ch = pick(src.priority);
        if (ch < 0) return;
        bool loop = main && src.loop;
        Mix_Volume(ch, mixVolume(volume));
        int got = loop ? Mix_FadeInChannel(ch, c, -1, kLoopFadeMs) : Mix_PlayChannel(ch, c, 0);
        if (got < 0) return;
        channels[ch] = {src.id(), main, loop, src.priority, ++serial};
    }
};

MixerAudio::MixerAudio(std::function<std::string(const std::string&)> clipPath) : m(std::make_unique<Impl>()) {
    m->clipPath = std::move(clipPath);
}

MixerAudio::~MixerAudio() {
    if (!m->open) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : m->chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open(std::string* error) {
    if (m->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    Mix_AllocateChannels(kChannels);
    m->open = true;
    return true;
}

bool MixerAudio::isOpen() const { return m->open; }

void MixerAudio::setPaused(bool paused) {
    if (!m->open || paused == m->paused) return;
    m->paused = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

std::vector<MixerAudio::ChannelInfo> MixerAudio::channels() const {
    std::vector<ChannelInfo> out;
    if (!m->open) return out;
    for (int ch = 0; ch < kChannels; ++ch) {
        const Impl::Channel& c = m->channels[ch];
        if (c.source != 0 && Mix_Playing(ch)) out.push_back({ch, c.source, c.main, c.loop, c.priority, Mix_Volume(ch, -1)});
    }
    return out;
}

void MixerAudio::update(Engine& engine) {
    std::vector<AudioEvent> events = engine.takeAudioEvents();
    if (!m->open) return;
    std::unordered_map<uint32_t, AudioSource*> sources;
    for (SceneObject* o : engine.allObjects())
        if (AudioSource* a = o->audio()) sources[a->id()] = a;

    AudioSource engineVoice;
    engineVoice.attach(nullptr, kEngineVoice);
    for (const AudioEvent& e : events) {
        if (e.source == 0 && e.kind == AudioEvent::OneShot) {
            m->start(engineVoice, e.clip, false, engine.categoryVolume(SoundCategory::Effects));
            continue;
        }
        auto it = sources.find(e.source);
        if (e.kind == AudioEvent::Stop) {
            for (int ch = 0; ch < kChannels; ++ch)
                if (m->channels[ch].source == e.source) m->release(ch, true);
            continue;
        }
        if (it == sources.end()) continue;  // the object went in the same frame
        m->start(*it->second, e.clip, e.kind == AudioEvent::Play, it->second->volume * engine.categoryVolume(it->second->category));
    }

    for (int ch = 0; ch < kChannels; ++ch) {
        Impl::Channel& c = m->channels[ch];
        if (c.source == 0) continue;
        if (!Mix_Playing(ch)) {
            c = {};
            continue;
        }
        if (c.source == kEngineVoice) {
            Mix_Volume(ch, mixVolume(engine.categoryVolume(SoundCategory::Effects)));
            continue;
        }
        auto it = sources.find(c.source);
        // Gone with its object, or its main clip ended in the engine's view: let it go too.
        if (it == sources.end() || (c.main && !it->second->mainPlaying())) {
            m->release(ch, true);
            continue;
        }
        AudioSource& a = *it->second;
        float v = a.volume * engine.categoryVolume(a.category);
        if (!a.owner() || !a.owner()->activeInWorld()) v = 0;
        Mix_Volume(ch, mixVolume(v));
    }
}

}  // namespace dk::sdl
