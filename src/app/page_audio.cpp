// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_audio.h"

#include <iterator>

#include "synth/game_clips.h"

namespace dk {

namespace {
// Queues the planner's voice operations for a player outside this class, and makes clip samples on
// demand. afterFrame() and setPaused() both move new operations into one waiting list, which
// takeOps() flattens into floats and empties. Clips go by number, and the queries about one check
// it first, so a bad number gives an empty name, 0, false or null.
bool inRange(int clip) { return clip >= 0 && static_cast<std::size_t>(clip) < synth::clipCount(); }
}  // namespace

PageAudio::PageAudio() { addSynthesisedClips(m_lengths); }

void PageAudio::wait(std::vector<VoiceOp> ops) {
    m_waiting.insert(m_waiting.end(), std::make_move_iterator(ops.begin()), std::make_move_iterator(ops.end()));
    // Drops the oldest operations beyond the limit, so the list stays bounded when nobody calls
    // takeOps().
    if (m_waiting.size() > kMaxWaiting)
        m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(m_waiting.size() - kMaxWaiting));
}

void PageAudio::afterFrame(Engine& engine) {
    m_planner.update(engine);
    wait(m_planner.takeOps());
}

void PageAudio::setPaused(bool paused) {
    m_planner.setPaused(paused);
    wait(m_planner.takeOps());
}

// Returns the number of operations, not of floats: two waiting operations give 2 and leave 12
// floats in m_flat, six each in the order pushed below. The next call overwrites them.
int PageAudio::takeOps() {
    m_flat.clear();
    m_flat.reserve(m_waiting.size() * kOpFloats);
    for (const VoiceOp& op : m_waiting) {
        m_flat.push_back(static_cast<float>(op.kind));
        m_flat.push_back(static_cast<float>(op.voice));
        // Only a Start carries a clip number; other kinds send -1 in its place.
        m_flat.push_back(static_cast<float>(op.kind == VoiceOpKind::Start ? clipIndex(op.clip) : -1));
        m_flat.push_back(op.loop ? 1.0f : 0.0f);
        m_flat.push_back(op.volume);
        m_flat.push_back(op.fadeSeconds);
    }
    const int count = static_cast<int>(m_waiting.size());
    m_waiting.clear();
    return count;
}

int PageAudio::clipCount() { return static_cast<int>(synth::clipCount()); }

const char* PageAudio::clipName(int clip) { return inRange(clip) ? synth::clipSpec(static_cast<std::size_t>(clip)).name : ""; }

int PageAudio::sampleCount(int clip) { return inRange(clip) ? static_cast<int>(synth::sampleCount(static_cast<std::size_t>(clip))) : 0; }

bool PageAudio::loops(int clip) { return inRange(clip) && synth::clipSpec(static_cast<std::size_t>(clip)).kind == synth::ClipKind::Loop; }

double PageAudio::seconds(int clip) { return inRange(clip) ? m_lengths.length(clipName(clip)) : 0; }

const std::vector<int16_t>* PageAudio::samples(int clip) {
    if (!inRange(clip)) return nullptr;
    auto it = m_made.find(clip);
    // Synthesised at the first request and kept until release(). The returned pointer leads into
    // m_made, so it must not be used after that clip is released.
    if (it == m_made.end()) it = m_made.emplace(clip, synth::synthesise(static_cast<std::size_t>(clip))).first;
    return &it->second;
}

void PageAudio::release(int clip) { m_made.erase(clip); }

int PageAudio::clipIndex(const std::string& clip) {
    const std::string name = ClipLibrary::nameOf(clip);
    return name.empty() ? -1 : synth::findClip(name);
}

}  // namespace dk
