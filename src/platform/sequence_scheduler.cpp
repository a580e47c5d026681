// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sequence_scheduler.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine.h"

namespace dk {

// A frame's time is k/60 in double; a due time computed from it may sit a hair above the
// frame it means.
static constexpr double kEpsilon = 1e-6;

void TimedSequence::promise_type::unhandled_exception() { std::fprintf(stderr, "a timed sequence threw; it ends here\n"); }

bool SequenceScheduler::ownerAlive(const Script* owner, ObjectId object) const {
    SceneObject* o = m_engine.get(object);
    if (!o) return false;
    for (auto& s : o->scripts())
        if (s.get() == owner) return true;
    return false;
}

void SequenceScheduler::start(Script& owner, TimedSequence seq) {
    if (seq.done()) return;
    // The first step may have switched its own object off: then it ends here.
    if (!owner.object().activeInWorld()) return;
    double now = m_ticking ? m_now : m_engine.time();
    double due = now + seq.pendingWait();
    m_items.push_back(Item{&owner, owner.object().id(), std::move(seq), due, m_order++});
}

void SequenceScheduler::stopAll(const Script& owner) {
    for (auto& it : m_items)
        if (it.owner == &owner) it.cancelled = true;
    if (!m_ticking) m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.cancelled; }), m_items.end());
}

size_t SequenceScheduler::running() const {
    size_t n = 0;
    for (auto& i : m_items) n += !i.cancelled;
    return n;
}

void SequenceScheduler::schedule(Script& owner, const HandlerInfo& handler, double due) {
    m_calls.push_back(Call{&owner, owner.object().id(), &handler, due, m_order++});
}

void SequenceScheduler::cancelCalls(const Script& owner) {
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.owner == &owner; }), m_calls.end());
}

void SequenceScheduler::tick(double now) {
    m_now = now;
    ++m_ticking;
    // Sequences and calls due now, merged in (due, start order). Entries added while this runs
    // wait for the next frame, so wait(0) means "next frame".
    struct Due {
        double due;
        uint64_t order;
        bool isCall;
        size_t index;
    };
    std::vector<Due> due;
    size_t nItems = m_items.size(), nCalls = m_calls.size();
    for (size_t i = 0; i < nItems; ++i)
        if (!m_items[i].cancelled && m_items[i].due <= now + kEpsilon) due.push_back({m_items[i].due, m_items[i].order, false, i});
    for (size_t i = 0; i < nCalls; ++i)
        if (m_calls[i].due <= now + kEpsilon) due.push_back({m_calls[i].due, m_calls[i].order, true, i});
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    std::vector<uint64_t> callsRun;
    for (auto& d : due) {
        if (d.isCall) {
            Call c = m_calls[d.index];
            callsRun.push_back(c.order);
            if (!ownerAlive(c.owner, c.object)) continue;
            c.handler->call(*c.owner, {});
        } else {
            Item& it = m_items[d.index];
            if (it.cancelled) continue;
            it.seq.resume();
            Item& after = m_items[d.index];  // m_items may have grown; indices stay valid
            if (after.seq.done()) after.cancelled = true;
            else after.due = now + after.seq.pendingWait();
        }
    }
    --m_ticking;
    if (!callsRun.empty())
        m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(),
                                     [&](const Call& c) { return std::find(callsRun.begin(), callsRun.end(), c.order) != callsRun.end(); }),
                      m_calls.end());
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.cancelled; }), m_items.end());
}

}  // namespace dk
