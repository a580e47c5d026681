// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture/stroke_counter.h"

namespace dk {

void StrokeCounter::restart(Vec2 p) {
    m_ended += current();  // what the stroke had gone still counts as movement, not as a stroke
    m_start = p;
    m_far = p;
}

float StrokeCounter::current() const {
    float run = (m_far - m_start).length();
    return run >= m_min ? run : 0;
}

bool StrokeCounter::feed(Vec2 p) {
    float run = (m_far - m_start).length();
    if ((p - m_start).length() > run) {
        m_far = p;  // still going out
        return false;
    }
    if (run < m_min || (p - m_far).length() < m_min) return false;  // too short, or only a wobble back
    m_ended += run;
    ++m_strokes;
    m_start = m_far;  // the way back is the next stroke, already `minStroke` long
    m_far = p;
    return true;
}

void StrokeCounter::addStroke() {
    m_ended += m_min;
    ++m_strokes;
}

}  // namespace dk
