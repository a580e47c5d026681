// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the timed sequences and delayed calls of every script, in the loop's "sequences and
// delayed calls due" phase. Order of resumption: due time, then start order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/object_id.h"
#include "platform/timed_sequence.h"

namespace dk {

class Engine;
class Script;
struct HandlerInfo;

class SequenceScheduler {
public:
    explicit SequenceScheduler(Engine& engine) : m_engine(engine) {}
    /// Takes a sequence whose first step has run; a finished one is dropped at once.
    void start(Script& owner, TimedSequence seq);
    /// Ends every sequence of `owner` (safe while one of them is running).
    void stopAll(const Script& owner);
    void tick(double now);
    size_t running() const;

    void schedule(Script& owner, const HandlerInfo& handler, double due);
    void cancelCalls(const Script& owner);
    /// Drops every delayed call: they never run once their scene has been left.
    void clearCalls() { m_calls.clear(); }

private:
    struct Item {
        Script* owner;
        ObjectId object;
        TimedSequence seq;
        double due;
        uint64_t order;
        bool cancelled = false;
    };
    struct Call {
        Script* owner;
        ObjectId object;
        const HandlerInfo* handler;
        double due;
        uint64_t order;
    };
    bool ownerAlive(const Script* owner, ObjectId object) const;
    Engine& m_engine;
    std::vector<Item> m_items;
    std::vector<Call> m_calls;
    uint64_t m_order = 0;
    int m_ticking = 0;
    double m_now = 0;
};

}  // namespace dk
