// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Script routines that run in steps separated by waits: C++20 coroutines.
//
//   TimedSequence MyScript::Blink() {
//       renderer(true);
//       co_await wait(0.5f);
//       renderer(false);
//   }
//
// The first step runs at once, inside the call. Sequences are owned by the engine's scheduler
// on behalf of a script and end when the script's object is deactivated or destroyed.
// Coroutines must be member functions taking parameters by value (never capturing lambdas).

#include <coroutine>
#include <utility>

namespace dk {

class TimedSequence {
public:
    struct promise_type {
        float waitSeconds = 0;
        TimedSequence get_return_object() { return TimedSequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence() = default;
    explicit TimedSequence(Handle h) : m_handle(h) {}
    TimedSequence(TimedSequence&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    TimedSequence& operator=(TimedSequence&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    TimedSequence(const TimedSequence&) = delete;
    TimedSequence& operator=(const TimedSequence&) = delete;
    ~TimedSequence() { reset(); }

    bool done() const { return !m_handle || m_handle.done(); }
    /// Seconds asked for by the wait the sequence is suspended at.
    float pendingWait() const { return m_handle ? m_handle.promise().waitSeconds : 0; }
    void resume() {
        if (m_handle && !m_handle.done()) m_handle.resume();
    }
    void reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

private:
    Handle m_handle;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

/// `co_await wait(s)`: resumes on the first frame at which s seconds of game time have passed;
/// wait(0) resumes on the next frame.
inline WaitSeconds wait(float seconds) { return {seconds}; }

}  // namespace dk
