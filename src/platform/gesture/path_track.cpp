// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gesture/path_track.h"

#include <algorithm>
#include <cmath>

namespace dk {
namespace {
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void PathTrack::setPath(const std::vector<Vec2>& points, float dropSpacing) {
    m_points.clear();
    m_at0.clear();
    float along = 0;
    for (Vec2 p : points) {
        if (!m_points.empty()) {
            float piece = (p - m_points.back()).length();
            if (piece <= 0) continue;  // a point twice in a row adds nothing
            along += piece;
        }
        m_points.push_back(p);
        m_at0.push_back(along);
    }
    m_length = along;
    m_at = m_furthest = 0;
    m_drops = 0;
    m_dropStep = 0;
    if (m_length > 0 && dropSpacing > 0) {
        // A whole number of gaps, so the last drop lands on the end.
        float gaps = std::max(1.0f, std::round(m_length / dropSpacing));
        gaps = std::min(gaps, static_cast<float>(kMaxDrops - 1));
        m_drops = static_cast<size_t>(gaps) + 1;
        m_dropStep = m_length / gaps;
    }
}

Vec2 PathTrack::pointAt(float distance) const {
    if (m_points.empty()) return {};
    if (m_points.size() == 1 || distance <= 0) return m_points.front();
    if (distance >= m_length) return m_points.back();
    size_t i = static_cast<size_t>(std::upper_bound(m_at0.begin(), m_at0.end(), distance) - m_at0.begin()) - 1;
    float piece = m_at0[i + 1] - m_at0[i];
    return m_points[i] + (m_points[i + 1] - m_points[i]) * ((distance - m_at0[i]) / piece);
}

void PathTrack::follow(Vec2 finger, float maxStep) {
    if (m_length <= 0 || maxStep <= 0) return;
    float lo = std::max(0.0f, m_at - maxStep), hi = std::min(m_length, m_at + maxStep);
    float best = m_at, bestDist = (pointAt(m_at) - finger).length();
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        float a = m_at0[i], b = m_at0[i + 1];
        if (b < lo || a > hi) continue;
        Vec2 dir = (m_points[i + 1] - m_points[i]) * (1.0f / (b - a));
        float s = std::clamp(a + dot(finger - m_points[i], dir), std::max(a, lo), std::min(b, hi));
        float d = (pointAt(s) - finger).length();
        if (d < bestDist) {  // only a nearer point moves it: a finger as near two pieces leaves it put
            best = s;
            bestDist = d;
        }
    }
    m_at = best;
    m_furthest = std::max(m_furthest, m_at);
}

void PathTrack::advance(float distance) {
    if (m_length <= 0) return;
    m_at = std::clamp(m_at + distance, 0.0f, m_length);
    if (m_length - m_at < 1e-5f * m_length) m_at = m_length;  // steps that add up to the end reach it
    m_furthest = std::max(m_furthest, m_at);
}

float PathTrack::progress() const { return m_length > 0 ? std::clamp(m_furthest / m_length, 0.0f, 1.0f) : 0.0f; }

float PathTrack::dropDistance(size_t i) const { return i + 1 >= m_drops ? m_length : m_dropStep * static_cast<float>(i); }

size_t PathTrack::dropsReached() const {
    if (m_drops == 0) return 0;
    if (done()) return m_drops;
    // A hair of slack, so a place that arrived exactly on a drop counts it.
    size_t n = static_cast<size_t>(std::floor(m_furthest / m_dropStep + 1e-4f)) + 1;
    return std::min(n, m_drops);
}

}  // namespace dk
