// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/safe_file.h"

namespace dk::sdl {

namespace {
/// A mixer channel volume (0..128) for a volume of 0..1, clamped.
int mixVolume(float volume) { return static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)); }
// Rounds to the nearest millisecond, so 0.25 s gives 250.
int milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }
/// The longest clip of the game (the tune) is under 2 MB.
constexpr size_t kMaxSoundBytes = 64u << 20;
}  // namespace

struct MixerAudio::Impl {
    std::function<std::string(const std::string&)> clipPath;
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_set<std::string> warned;
    VoicePlanner planner;

    // Loads a clip on first use and keeps it until the destructor. A failure is kept as nullptr,
    // so a missing clip is neither read again nor reported twice.
    Mix_Chunk* chunk(const std::string& clip) {
        if (auto it = chunks.find(clip); it != chunks.end()) return it->second;
        std::string path = clipPath ? clipPath(clip) : "";
        std::string bytes, why;
        Mix_Chunk* c = nullptr;
        // Read by the game's own reader (only a regular file, of a sane size), decoded from memory.
        if (!path.empty() && readWholeFile(path, bytes, &why, kMaxSoundBytes) == ReadOutcome::Read) {
            // The stream points into `bytes`, which may go when this function returns because the
            // mixer decodes the whole clip into its own chunk. The 1 makes the loader close the
            // stream.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!c) why = Mix_GetError();
        } else if (why.empty()) {
            why = "no such file";
        }
        if (!c && warned.insert(clip).second) std::fprintf(stderr, "drink-kitchen: cannot load sound %s: %s\n", clip.c_str(), why.c_str());
        chunks[clip] = c;
        return c;
    }

    // Stays at -1 when there is no clip, so a missing file and a refusal by the mixer are reported
    // to the planner in the same way.
    void start(const VoiceOp& op) {
        Mix_Chunk* c = chunk(op.clip);
        int got = -1;
        if (c) {
            // Set before playing, since the channel keeps the volume of its last sound and a
            // fade-in rises to the volume set here.
            Mix_Volume(op.voice, mixVolume(op.volume));
            // The mixer counts extra repeats: -1 repeats without end, 0 plays the clip once.
            const int loops = op.loop ? -1 : 0;
            got = op.fadeSeconds > 0 ? Mix_FadeInChannel(op.voice, c, loops, milliseconds(op.fadeSeconds))
                                     : Mix_PlayChannel(op.voice, c, loops);
        }
        if (got < 0) planner.voiceFailed(op.voice);
    }

    // Carries the operations out in the planner's order, since a later one may act on the same
    // voice.
    void execute(const std::vector<VoiceOp>& ops) {
        for (const VoiceOp& op : ops) {
            switch (op.kind) {
                case VoiceOpKind::Start:
                    start(op);
                    break;
                case VoiceOpKind::Stop:
                    if (op.fadeSeconds > 0) Mix_FadeOutChannel(op.voice, milliseconds(op.fadeSeconds));
                    else Mix_HaltChannel(op.voice);
                    break;
                case VoiceOpKind::SetVolume:
                    Mix_Volume(op.voice, mixVolume(op.volume));
                    break;
                case VoiceOpKind::Pause:
                    // Channel -1 means all channels, so pausing and resuming ignore the
                    // operation's voice.
                    Mix_Pause(-1);
                    break;
                case VoiceOpKind::Resume:
                    Mix_Resume(-1);
                    break;
            }
        }
    }
};

MixerAudio::MixerAudio(std::function<std::string(const std::string&)> clipPath) : m(std::make_unique<Impl>()) {
    m->clipPath = std::move(clipPath);
}

// Without an open device there is nothing to release, as clips are loaded only behind the open
// checks. Otherwise playback is halted before the chunks it reads are freed, and the mixer is
// closed before SDL's audio.
MixerAudio::~MixerAudio() {
    if (!m->open) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : m->chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Calling it again once open does nothing and returns true. The device is asked for 44100 Hz,
// signed 16-bit stereo, in buffers of 1024 sample frames, about 23 ms each.
bool MixerAudio::open(std::string* error) {
    if (m->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    // Makes one channel for each planner voice, so that a voice number can be used directly as a
    // channel number.
    Mix_AllocateChannels(kChannels);
    m->open = true;
    return true;
}

bool MixerAudio::isOpen() const { return m->open; }

// The operations are carried out at once, so the pause doesn't wait for the next update(). Before
// the device is open the call is ignored and not remembered.
void MixerAudio::setPaused(bool paused) {
    if (!m->open) return;
    m->planner.setPaused(paused);
    m->execute(m->planner.takeOps());
}

std::vector<MixerAudio::ChannelInfo> MixerAudio::channels() const {
    std::vector<ChannelInfo> out;
    if (!m->open) return out;
    for (int ch = 0; ch < kChannels; ++ch) {
        const VoicePlanner::Voice& v = m->planner.voice(ch);
        // Lists a channel only when the planner and the mixer agree that it is in use. Mix_Playing
        // also counts paused channels, so they stay listed, and a volume of -1 asks for the
        // current one without changing it.
        if (m->planner.busy(ch) && Mix_Playing(ch)) out.push_back({ch, v.source, v.main, v.loop, v.priority, Mix_Volume(ch, -1)});
    }
    return out;
}

void MixerAudio::update(Engine& engine) {
    if (!m->open) {
        engine.takeAudioEvents();  // silent: the events still go
        return;
    }
    // The planner must run first: it queues the operations that takeOps() then hands over.
    m->planner.update(engine);
    m->execute(m->planner.takeOps());
}

}  // namespace dk::sdl
