// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/front_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace dk {

void FrameClock::advance(double now, bool paused) {
    double dt = now - m_previous;
    m_previous = now;
    m_steps = 0;
    m_paused = paused;
    if (paused) {
        m_owed = 0;  // no catching up on the time spent minimised or behind the card
        return;
    }
    if (std::abs(dt - kStep) < kVsyncJitter) dt = kStep;
    m_owed += std::clamp(dt, 0.0, kLongestGap);  // a clock that steps back owes nothing
}

void LeaveChord::key(const FrontEvent& e, double now) {
    bool mods = (e.mods & FrontEvent::Ctrl) && (e.mods & FrontEvent::Alt);
    if (e.kind == FrontEvent::Key && e.key == kKey && mods) {
        if (m_since < 0) m_since = now;
        return;
    }
    // Q or a modifier let go ends the hold; other keys going down beside the chord do not.
    if (!mods || (e.kind == FrontEvent::KeyUp && e.key == kKey)) m_since = -1;
}

float LeaveChord::held(double now) const {
    if (m_since < 0) return 0;
    return static_cast<float>(std::clamp((now - m_since) / kHold, 0.0, 1.0));
}

FrontLoop::FrontLoop(HouseAds& ads, GrownUpGate& gate, double start) : m_ads(ads), m_gate(gate), m_clock(start), m_now(start) {}

void FrontLoop::beginPass(double now, int w, int h, bool hidden) {
    m_now = now;
    m_w = w;
    m_h = h;
    m_hidden = hidden;
    if (m_chord.done(now)) m_leave = true;
    m_ads.update(now);
    m_layout = layoutOverlay(w, h, m_ads.bannerTop());
    // Taken once a pass: a tap that closes the card or the gate does not let the rest of the
    // pass's events through to the game underneath.
    m_cardUp = m_ads.cardVisible();
    m_gateUp = m_gate.visible();
    m_sheetUp = sheetUp();
}

void FrontLoop::handle(const FrontEvent& e) {
    if (e.kind == FrontEvent::Close) {
        if (!m_kiosk) m_leave = true;
        return;
    }
    // A kiosk's window stays as the teacher left it: whole-screen, and never put away.
    if (e.kind == FrontEvent::ToggleFullscreen) {
        if (!m_kiosk) m_windowAsk = WindowAsk::ToggleFullscreen;
        return;
    }
    if (e.kind == FrontEvent::Minimized) {
        if (m_kiosk) m_windowAsk = WindowAsk::Restore;
        return;
    }
    if (e.kind == FrontEvent::Key || e.kind == FrontEvent::KeyUp) m_chord.key(e, m_now);
    if (e.kind == FrontEvent::KeyUp) return;
    if (m_sheetUp) {
        // Over everything, the card too: the back key or a tap on its close button (or off
        // it) puts it away; nothing reaches the game meanwhile.
        if (e.kind == FrontEvent::Key && e.key == keys::Back) m_sheet->close();
        else if (e.kind != FrontEvent::Key) sheetPointer(e);
        return;
    }
    if (e.kind == FrontEvent::Key) {
        if (m_cardUp) {
            if (e.key == keys::Back) m_ads.tapClose();
        } else if (m_gateUp) {
            // A grown-up at a keyboard may type the answer too.
            if (e.key == keys::Back) m_gate.close();
            else if (e.key >= '0' && e.key <= '9') m_gate.press(e.key - '0', m_now);
            else if (e.key == keys::Backspace) m_gate.press(GrownUpGate::kErase, m_now);
        } else {
            m_feed.key(e.key);
        }
        return;
    }
    if (m_cardUp || m_gateUp) {
        overlayPointer(e);
        return;
    }
    switch (e.kind) {
        case FrontEvent::PointerDown:
            m_feed.down(e.pos);
            break;
        case FrontEvent::PointerMove:
            m_feed.move(e.pos);
            break;
        default:
            m_feed.up(e.pos);
            break;
    }
}

/// The pad key under `pos`, or -1.
int FrontLoop::keyAt(Vec2 pos) const {
    for (int k = 0; k < kGateKeys; ++k)
        if (m_layout.keys[k].contains(pos)) return k;
    return -1;
}

void FrontLoop::overlayPointer(const FrontEvent& e) {
    // The overlay takes the pointer; a press the game had is let go.
    if (m_feed.held()) m_feed.up({-1, -1});
    if (e.kind == FrontEvent::PointerDown) {
        m_gatePressed = m_gateUp ? keyAt(e.pos) : -1;
        m_gateOutside = m_gateUp && !m_layout.gatePanel.contains(e.pos);
        m_cardPressed = m_cardUp && m_layout.close.contains(e.pos);
    } else if (e.kind == FrontEvent::PointerUp) {
        if (m_cardUp) {
            if (m_cardPressed && m_layout.close.contains(e.pos)) m_ads.tapClose();
        } else if (m_gateUp) {
            // A whole tap on one key types it; a whole tap off the panel closes the gate (the
            // child's way back). A slip between keys, or off a key, does nothing.
            if (m_gatePressed >= 0 && keyAt(e.pos) == m_gatePressed) m_gate.press(m_gatePressed, m_now);
            else if (m_gateOutside && e.pos.x >= 0 && !m_layout.gatePanel.contains(e.pos)) m_gate.close();
        }
        m_gatePressed = -1;
        m_gateOutside = false;
        m_cardPressed = false;
    }
}

void FrontLoop::sheetPointer(const FrontEvent& e) {
    if (m_feed.held()) m_feed.up({-1, -1});
    if (e.kind == FrontEvent::PointerDown) {
        m_sheetClosePressed = m_layout.sheetClose.contains(e.pos);
        m_sheetOutside = !m_layout.sheetPanel.contains(e.pos);
    } else if (e.kind == FrontEvent::PointerUp) {
        bool onClose = m_sheetClosePressed && m_layout.sheetClose.contains(e.pos);
        bool outside = m_sheetOutside && e.pos.x >= 0 && !m_layout.sheetPanel.contains(e.pos);
        if (onClose || outside) m_sheet->close();
        m_sheetClosePressed = m_sheetOutside = false;
    }
}

bool FrontLoop::startFrames() {
    m_paused = m_hidden || m_ads.cardVisible();
    m_clock.advance(m_now, m_paused);
    return m_paused;
}

bool FrontLoop::runFrame(Engine& engine) {
    if (!m_clock.due()) return false;
    fitCamera(engine);
    engine.frame(m_feed.state());
    m_feed.consumed();
    m_clock.ran();
    return true;
}

ScreenInsets FrontLoop::bannerStrip(int w, int h) const {
    if (!m_ads.bannerPlaceKept()) return {};
    // The card hides the banner, and a scene may take it down, but the view keeps its place,
    // so it does not jump about.
    float strip = layoutOverlay(w, h, m_ads.bannerTop()).banner.h;
    return m_ads.bannerTop() ? ScreenInsets{strip, 0} : ScreenInsets{0, strip};
}

void FrontLoop::fitCamera(Engine& engine, int w, int h) const {
    engine.camera().reserved = bannerStrip(w, h);
    engine.camera().fitWindow(static_cast<float>(w), static_cast<float>(h));
}

OverlayState FrontLoop::overlay() const {
    OverlayState ov;
    ov.banner = m_ads.bannerVisible();
    ov.bannerTop = m_ads.bannerTop();
    ov.card = m_ads.cardVisible();
    ov.cardClose = m_ads.closeVisible();
    ov.gate = m_gate.visible();
    if (ov.gate) {
        ov.gateA = m_gate.a();
        ov.gateB = m_gate.b();
        ov.gateTyped = m_gate.typed();
        ov.gatePause = static_cast<int>(std::ceil(m_gate.pauseLeft(m_now)));
        ov.gateShake = m_gate.shake(m_now);
        ov.gatePressed = m_gatePressed;
    }
    ov.leaveHeld = m_chord.held(m_now);
    ov.sheet = sheetUp();
    if (ov.sheet) {
        ov.sheetTitle = m_sheet->title();
        ov.sheetBody = m_sheet->body();
    }
    return ov;
}

}  // namespace dk
