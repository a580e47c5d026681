// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/focus_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace dk {

namespace {

/// The clip the scanning ring ticks with at each move.
constexpr const char* kScanTick = "scan_tick";

bool within(const Viewport& v, Vec2 p) { return p.x >= v.x && p.x < v.x + v.width && p.y >= v.y && p.y < v.y + v.height; }

bool isAncestor(const SceneObject& a, const SceneObject* o) {
    for (; o; o = o->parent())
        if (o == &a) return true;
    return false;
}

/// Left to right along rows, rows top to bottom; a row holds points within `band` of its first.
void readingOrder(std::vector<SceneObject*>& list, std::vector<Vec2>& points, float band) {
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return points[a].y < points[b].y; });
    std::vector<size_t> sorted;
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j < order.size() && points[order[j]].y - points[order[i]].y <= band) ++j;
        std::stable_sort(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j),
                         [&](size_t a, size_t b) { return points[a].x < points[b].x; });
        i = j;
    }
    std::vector<SceneObject*> out;
    std::vector<Vec2> outPoints;
    for (size_t i : order) {
        out.push_back(list[i]);
        outPoints.push_back(points[i]);
    }
    list.swap(out);
    points.swap(outPoints);
}

}  // namespace

void FocusDriver::setSettings(const AccessSettings& s) {
    m_settings = s;
    if (!std::isfinite(m_settings.scanSeconds)) m_settings.scanSeconds = 1.5;
    m_settings.scanSeconds = std::clamp(m_settings.scanSeconds, kScanSecondsMin, kScanSecondsMax);
    if (m_settings.mode == AccessMode::Switch) m_on = true;
}

void FocusDriver::reset() {
    m_focused = {};
    m_lifted = {};
    m_queue.clear();
    m_lastHeld = false;
    m_scanFrames = 0;
    m_chosenOnce = false;
    m_seenAtChoice.clear();
    m_autoFocus = true;
}

SceneObject* FocusDriver::focused() const { return m_on ? m_engine.get(m_focused) : nullptr; }
SceneObject* FocusDriver::lifted() const { return m_engine.get(m_lifted); }

FocusUse FocusDriver::useOf(SceneObject& o) const {
    if (o.uiButton()) return o.uiButton()->interactable ? FocusUse::Tap : FocusUse::None;
    FocusUse best = FocusUse::None;
    for (auto& s : o.scripts()) {
        if (!s->wantsPointer()) continue;
        FocusUse u = s->focusUse();
        if (static_cast<int>(u) > static_cast<int>(best)) best = u;
    }
    return best;
}

std::vector<SceneObject*> FocusDriver::candidates() const {
    if (lifted()) return places();
    std::vector<SceneObject*> out;
    std::vector<Vec2> points;
    const Viewport& view = m_engine.camera().viewport;
    for (SceneObject* o : m_engine.allObjects()) {
        if (!o->activeInWorld() || useOf(*o) == FocusUse::None) continue;
        if (!o->uiRect() && o->colliders().empty()) continue;
        Vec2 p = m_engine.screenPointOf(*o);
        if (o->uiRect()) p = m_engine.camera().worldToScreen(o->worldPosition().xy());
        // Only what a finger could reach there now: shown, on screen and not covered.
        if (!within(view, p) || m_engine.hitTest(p) != o) continue;
        out.push_back(o);
        points.push_back(p);
    }
    readingOrder(out, points, view.height * 0.06f);
    // What a hint hand points at comes first: the next step of the recipe.
    if (SceneObject* hint = hintedAmong(out)) {
        auto it = std::find(out.begin(), out.end(), hint);
        std::rotate(out.begin(), it, it + 1);
    }
    return out;
}

SceneObject* FocusDriver::hintedAmong(const std::vector<SceneObject*>& list) const {
    for (SceneObject* o : m_engine.allObjects()) {
        if (!o->activeInWorld()) continue;
        for (auto& s : o->scripts()) {
            SceneObject* target = m_engine.get(s->focusHint());
            if (target && std::find(list.begin(), list.end(), target) != list.end()) return target;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> FocusDriver::places() const {
    SceneObject* held = lifted();
    std::vector<SceneObject*> out;
    std::vector<Vec2> points;
    if (!held) return out;
    const Viewport& view = m_engine.camera().viewport;
    for (SceneObject* o : m_engine.allObjects()) {
        if (!o->activeInWorld() || isAncestor(*held, o) || isAncestor(*o, held)) continue;
        bool sensor = false;
        for (auto& c : o->colliders()) sensor = sensor || (c.enabled && c.trigger);
        if (!sensor) continue;
        Vec2 p = m_engine.screenPointOf(*o);
        if (!within(view, p)) continue;
        out.push_back(o);
        points.push_back(p);
    }
    readingOrder(out, points, view.height * 0.06f);
    out.push_back(held);  // last: put it back
    return out;
}

int FocusDriver::carryFrames(float distance) const {
    // About a screen's height a second, as a child's drag goes; never a jump, never a crawl.
    float perFrame = m_engine.camera().viewport.height / static_cast<float>(Engine::kFrameRate);
    int n = static_cast<int>(std::ceil(distance / std::max(perFrame, 1.0f)));
    return std::clamp(n, 12, 90);
}

FocusDriver::Command FocusDriver::commandOf(const InputState& in) {
    Command c = Command::None;
    const bool scanning = m_settings.mode == AccessMode::Switch;
    for (int k : in.keysDown) {
        if (k == keys::Tab || k == keys::Right || k == keys::Down) c = Command::Next;
        else if (k == keys::BackTab || k == keys::Left || k == keys::Up) c = Command::Prev;
        else if (k == keys::Back && lifted()) c = Command::Back;
        else if (k == keys::Enter || k == keys::Space || k == keys::PadA) {
            if (!scanning) {
                c = Command::Select;
                continue;
            }
            // The first switch used selects; a second one, when it comes, moves the ring.
            if (m_selectSwitch == 0) m_selectSwitch = k;
            if (k == m_selectSwitch || k == keys::PadA) c = Command::Select;
            else {
                m_twoSwitch = true;
                c = Command::Next;
            }
        }
    }
    return c;
}

void FocusDriver::keepFocusValid() {
    SceneObject* f = m_engine.get(m_focused);
    if (f && !m_autoFocus) {
        // Chosen by the child: it stays while it can be touched.
        std::vector<SceneObject*> list = candidates();
        if (std::find(list.begin(), list.end(), f) != list.end()) return;
    }
    // Gone (pressed, put away), or placed here by the game: the hint's thing, else what came in
    // since the child's last choice (the next step's), else nothing until the child moves the
    // ring or the scanner does, so a press too many after a gesture is done presses nothing (the
    // home button, say). Looked at again each frame until the child moves it, as the next
    // step's things come in.
    std::vector<SceneObject*> list = candidates();
    SceneObject* next = list.empty() ? nullptr : list.front();
    if (m_chosenOnce && !lifted() && !hintedAmong(list)) {
        next = nullptr;
        for (SceneObject* o : list)
            if (!next && std::find(m_seenAtChoice.begin(), m_seenAtChoice.end(), o->id()) == m_seenAtChoice.end()) next = o;
    }
    const ObjectId chosen = next ? next->id() : ObjectId{};
    if (!(chosen == m_focused)) m_scanFrames = 0;
    m_focused = chosen;
    m_autoFocus = true;
}

void FocusDriver::chose() {
    SceneObject* f = m_engine.get(m_focused);
    m_autoFocus = false;
    m_seenAtChoice.clear();
    for (SceneObject* o : candidates()) m_seenAtChoice.push_back(o->id());
    m_chosenOnce = f != nullptr;
}

void FocusDriver::move(int by) {
    std::vector<SceneObject*> list = candidates();
    if (list.empty()) {
        m_focused = {};
        return;
    }
    auto it = std::find(list.begin(), list.end(), m_engine.get(m_focused));
    long n = static_cast<long>(list.size());
    long i = it == list.end() ? (by > 0 ? -1 : 0) : it - list.begin();
    i = ((i + by) % n + n) % n;
    m_focused = list[static_cast<size_t>(i)]->id();
    m_scanFrames = 0;
    chose();
}

void FocusDriver::tapAt(Vec2 p) {
    m_queue.push_back({p, true});
    m_queue.push_back({p, false});
}

void FocusDriver::lift(SceneObject& o) {
    m_liftPoint = m_engine.screenPointOf(o);
    m_queue.push_back({m_liftPoint, true});
    m_lifted = o.id();
    m_engine.trace("focus", "lift " + o.name());
    m_focused = {};
}

void FocusDriver::carryTo(Vec2 p) {
    const Vec2 from = m_liftPoint;
    const int n = carryFrames((p - from).length());
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        m_queue.push_back({from + (p - from) * t, true});
    }
    float dwell = 0;
    if (SceneObject* held = lifted())
        for (auto& s : held->scripts()) dwell = std::max(dwell, s->focusDwellSeconds());
    const long rest = std::lround(std::clamp(dwell, 0.0f, 10.0f) * static_cast<float>(Engine::kFrameRate));
    for (long i = 0; i < rest; ++i) m_queue.push_back({p, true});
    m_queue.push_back({p, false});
    m_lifted = {};
    m_focused = {};
}

void FocusDriver::putBack() {
    m_queue.push_back({m_liftPoint, false});
    m_lifted = {};
    m_focused = {};
}

void FocusDriver::select() {
    SceneObject* f = m_engine.get(m_focused);
    if (!f) return;
    m_scanFrames = 0;
    chose();
    if (SceneObject* held = lifted()) {
        m_engine.trace("focus", "place " + f->name());
        if (f == held) putBack();
        else carryTo(m_engine.screenPointOf(*f));
        return;
    }
    m_engine.trace("focus", "select " + f->name());
    switch (useOf(*f)) {
        case FocusUse::Tap:
            tapAt(f->uiRect() ? m_engine.camera().worldToScreen(f->worldPosition().xy()) : m_engine.screenPointOf(*f));
            break;
        case FocusUse::Lift:
            lift(*f);
            break;
        case FocusUse::Step:
            for (auto& s : f->scripts())
                if (s->wantsPointer() && s->focusUse() == FocusUse::Step) {
                    s->focusStep();
                    break;
                }
            break;
        case FocusUse::None:
            break;
    }
}

bool FocusDriver::pointerAccess(InputState& in) {
    // Tap to place: a tap on something that lifts lifts it; while it is held, a tap on a place
    // carries it there and a tap anywhere else puts it back. Other taps are the game's own.
    const bool wentDown = in.pointerHeld && !m_realHeld, wentUp = !in.pointerHeld && m_realHeld;
    m_realHeld = in.pointerHeld;
    if (m_settings.mode == AccessMode::Switch) return wentDown;  // a click anywhere selects
    if (!m_settings.tapToPlace || busy()) return false;
    if (wentDown) {
        SceneObject* hit = m_engine.hitTest(in.pointer);
        m_realSwallowed = lifted() || (hit && useOf(*hit) == FocusUse::Lift);
        m_pressAt = in.pointer;
    }
    if (wentUp && m_realSwallowed) {
        m_realSwallowed = false;
        if (SceneObject* held = lifted()) {
            SceneObject* target = nullptr;
            for (SceneObject* p : places())
                if (p != held && m_engine.contains(*p, in.pointer)) target = p;
            if (target) carryTo(m_engine.screenPointOf(*target));
            else putBack();
        } else if (SceneObject* hit = m_engine.hitTest(m_pressAt); hit && useOf(*hit) == FocusUse::Lift) {
            lift(*hit);
        }
    }
    return false;
}

void FocusDriver::filter(InputState& in) {
    const bool access = m_settings.mode == AccessMode::Switch || m_settings.tapToPlace;
    const bool realDown = in.pointerHeld && !m_realHeld;
    Command c = commandOf(in);
    if (!access) {
        m_realHeld = in.pointerHeld;
        if (!m_on && c == Command::None && m_queue.empty() && !lifted()) return;  // plain pointer play
        // A finger or the mouse takes over again: the ring goes until the next key.
        if (realDown && m_queue.empty() && !lifted()) {
            m_on = false;
            return;
        }
    } else if (pointerAccess(in)) {
        c = Command::Select;
    }
    if (c != Command::None && !m_on) {
        m_on = true;  // the first key only shows the ring
        c = Command::None;
    }
    if (c == Command::Back) in.keysDown.erase(keys::Back);  // puts the lifted thing back, no more
    if (m_on && m_queue.empty()) {
        keepFocusValid();
        if (c == Command::Next) move(1);
        else if (c == Command::Prev) move(-1);
        else if (c == Command::Select) select();
        else if (c == Command::Back && lifted()) putBack();
        else if (m_settings.mode == AccessMode::Switch && !m_twoSwitch) {
            const auto due = static_cast<uint64_t>(std::lround(m_settings.scanSeconds * Engine::kFrameRate));
            if (++m_scanFrames >= due) {
                move(1);
                m_engine.playSound(kScanTick);
            }
        }
    }
    const bool own = !m_queue.empty() || lifted() || m_settings.mode == AccessMode::Switch || m_realSwallowed;
    if (!own) return;
    if (!m_queue.empty()) {
        m_last = m_queue.front().at;
        m_lastHeld = m_queue.front().held;
        m_queue.pop_front();
    } else if (lifted()) {
        m_last = m_liftPoint;
        m_lastHeld = true;
    } else {
        m_lastHeld = false;
    }
    in.pointer = m_last;
    in.pointerHeld = m_lastHeld;
}

FocusRing FocusDriver::ring(const Camera& cam) const {
    FocusRing r;
    r.time = m_engine.time();
    r.still = m_engine.reducedMotion();
    SceneObject* f = focused();
    if (!f || !m_queue.empty()) return r;
    const float ppu = cam.pixelsPerUnit();
    Vec2 centre, half;
    if (const UIRect* u = f->uiRect()) {
        Vec3 s = f->worldScale();
        centre = cam.worldToScreen(f->worldPosition().xy());
        half = {u->size.x * std::abs(s.x) * ppu / 2, u->size.y * std::abs(s.y) * ppu / 2};
    } else {
        centre = cam.worldToScreen(f->worldPosition().xy());
        half = {0.5f * ppu, 0.5f * ppu};
        Vec3 s = f->worldScale();
        for (auto& c : f->colliders()) {
            if (!c.enabled) continue;
            centre = cam.worldToScreen(f->localToWorld(c.offset));
            if (c.shape == ColliderShape::Box) half = {c.size.x * std::abs(s.x) * ppu / 2, c.size.y * std::abs(s.y) * ppu / 2};
            else if (c.shape == ColliderShape::Circle) half = Vec2{1, 1} * (c.radius * std::max(std::abs(s.x), std::abs(s.y)) * ppu);
            break;
        }
    }
    // Never smaller than a fingertip, so the ring reads on a small thing too.
    const float least = cam.viewport.height * 0.035f;
    half.x = std::max(half.x, least);
    half.y = std::max(half.y, least);
    r.shown = true;
    r.lifted = lifted() != nullptr;
    r.rect = {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
    return r;
}

}  // namespace dk
