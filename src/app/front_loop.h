// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame loop's decisions that do not depend on the window system, shared by the desktop
// window and the browser page: the fixed 60-frames-a-second clock with a bounded catch-up,
// what a pointer or key does while the house-ad card or the grown-ups' gate is up, the game
// pausing behind the card, and the overlay to draw. A front end reads the clock and its input,
// and draws; everything it decides in between is here.
//
// One pass of a front end's loop:
//   beginPass(now, w, h, hidden)  the real time and the output size
//   handle(event) ...             the pointer and keys since the last pass
//   startFrames()                 true while the game is paused (sound pauses with it)
//   while (runFrame(engine)) ...  the frames that are due, each one of Engine::kFrameTime
//   endPass()
//   overlay()                     what to draw over the game

#include "app/grown_up_gate.h"
#include "app/house_ads.h"
#include "app/overlay.h"
#include "app/pointer_feed.h"
#include "app/policy_sheet.h"
#include "platform/engine.h"

namespace dk {

/// Real time turned into whole fixed frames.
class FrameClock {
public:
    static constexpr double kStep = Engine::kFrameTime;
    /// Frames one pass may run to catch up; further behind, the backlog is dropped rather
    /// than letting a slow machine spiral.
    static constexpr int kMaxCatchUp = 4;
    /// A gap longer than this (the machine slept, a debugger stopped) counts as this long.
    static constexpr double kLongestGap = 0.25;
    /// A 60 Hz display's passes arrive this close to kStep; they count as exactly one frame.
    static constexpr double kVsyncJitter = 0.0015;

    explicit FrameClock(double start = 0) : m_previous(start) {}
    /// The time of this pass; while paused no time is owed (nothing to catch up afterwards).
    void advance(double now, bool paused);
    /// A frame is owed and this pass may still run one.
    bool due() const { return !m_paused && m_owed >= kStep && m_steps < kMaxCatchUp; }
    void ran() {
        m_owed -= kStep;
        ++m_steps;
    }
    /// After the pass's frames.
    void endPass() {
        if (m_steps == kMaxCatchUp) m_owed = 0;
    }

private:
    double m_previous;
    double m_owed = 0;
    int m_steps = 0;
    bool m_paused = false;
};

/// A pointer or key event in output pixels (y down), as every front end delivers them.
struct FrontEvent {
    /// Modifier keys held with a key event.
    enum Mods { Ctrl = 1, Alt = 2 };
    enum Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Key,               ///< a key went down
        KeyUp,             ///< a key came up (only the leave chord needs these)
        Close,             ///< the window manager asks the game to close (the close button, Alt+F4)
        ToggleFullscreen,  ///< F11 or Alt+Enter
        Minimized,         ///< the window was minimised (its title bar's button, the task bar)
    } kind = PointerMove;
    Vec2 pos{};    ///< pointer events; x < 0 on PointerUp: released somewhere unknown
    int key = 0;   ///< Key, KeyUp: the game's key code (keys::Back for Escape and the back button)
    int mods = 0;  ///< Key, KeyUp: the Mods held, as they are after this key moved
};

/// The grown-ups' way out of a kiosk: Ctrl+Alt+Q held down for kHold seconds. A child who
/// mashes the keyboard does not hold three keys still for two seconds.
class LeaveChord {
public:
    static constexpr double kHold = 2.0;
    static constexpr int kKey = 'q';
    /// Every key event, at real time `now`.
    void key(const FrontEvent& event, double now);
    /// The chord has been held for kHold seconds by `now`.
    bool done(double now) const { return m_since >= 0 && now - m_since >= kHold; }
    /// How much of kHold the chord has been held by `now`, 0..1 (0 while it is not held), so
    /// the grown-up sees the hold counting and a child never sees anything.
    float held(double now) const;

private:
    double m_since = -1;  ///< when the whole chord went down; < 0 while it is not held
};

/// What the desktop's window is to do about itself after a pass's events.
enum class WindowAsk {
    None,
    ToggleFullscreen,  ///< F11 or Alt+Enter outside kiosk mode (the choice is kept in the config)
    Restore,           ///< in kiosk mode: undo a minimise, back to fullscreen
};

class FrontLoop {
public:
    FrontLoop(HouseAds& ads, GrownUpGate& gate, double start);
    /// Kiosk mode: the window's close request is ignored; only the leave chord ends the run.
    /// The window stays fullscreen: F11 and Alt+Enter do nothing, a minimise is undone.
    void setKiosk(bool kiosk) { m_kiosk = kiosk; }
    /// Whether the first window is fullscreen, `configured` being the grown-ups' choice.
    bool fullscreenAtStart(bool configured) const { return m_kiosk || configured; }
    /// What the window should do about the events handled since the last call (the latest
    /// ask wins); None when nothing.
    WindowAsk takeWindowAsk() {
        WindowAsk ask = m_windowAsk;
        m_windowAsk = WindowAsk::None;
        return ask;
    }
    /// The privacy policy's copy, shown over everything while it is up (the desktop has one).
    void setSheet(PolicySheet* sheet) { m_sheet = sheet; }

    /// Starts a pass at real time `now` (seconds) for an output of w x h pixels; `hidden`:
    /// minimised, or the page is not shown.
    void beginPass(double now, int w, int h, bool hidden);
    /// The card and the gate take the pointer and the back key while they are up; otherwise
    /// the event goes to the game.
    void handle(const FrontEvent& event);
    /// After the pass's events: advances the clock; true while the game is paused.
    bool startFrames();
    /// Runs the next owed frame with the pointer's state; false when none is owed this pass.
    bool runFrame(Engine& engine);
    void endPass() { m_clock.endPass(); }

    /// Points the engine's camera at this pass's output: the 16:9 view fitted above (or below)
    /// the banner strip while the banner is up, so nothing of the game lies under it and taps
    /// map through the same viewport. Runs before each frame; a front end calls it before
    /// building a picture too.
    void fitCamera(Engine& engine, int w, int h) const;
    void fitCamera(Engine& engine) const { fitCamera(engine, m_w, m_h); }
    /// The pixels of a w x h output that the banner keeps for itself now (also while it is
    /// down, once it has been up: HouseAds::bannerPlaceKept).
    ScreenInsets bannerStrip(int w, int h) const;

    bool paused() const { return m_paused; }
    /// The run should end: the window was closed (not in kiosk mode), or the leave chord has
    /// been held long enough (checked as each pass begins).
    bool leaveAsked() const { return m_leave; }
    /// The card, the gate or the policy's copy is up: drawn (and the cursor shown) every pass
    /// (the gate's shake and its pause's countdown move with the clock).
    bool overlayUp() const { return m_ads.cardVisible() || m_gate.visible() || sheetUp(); }
    /// The leave chord is being held: its ring is drawn every pass.
    bool leaveHeld() const { return m_chord.held(m_now) > 0; }
    OverlayState overlay() const;
    const OverlayLayout& layout() const { return m_layout; }
    int outW() const { return m_w; }
    int outH() const { return m_h; }

private:
    bool sheetUp() const { return m_sheet && m_sheet->visible(); }
    void overlayPointer(const FrontEvent& event);
    void sheetPointer(const FrontEvent& event);
    int keyAt(Vec2 pos) const;

    HouseAds& m_ads;
    GrownUpGate& m_gate;
    PolicySheet* m_sheet = nullptr;
    FrameClock m_clock;
    PointerFeed m_feed;
    OverlayLayout m_layout;
    double m_now = 0;
    int m_w = 0, m_h = 0;
    bool m_hidden = false;
    bool m_paused = false;
    bool m_kiosk = false;
    bool m_leave = false;
    WindowAsk m_windowAsk = WindowAsk::None;
    LeaveChord m_chord;
    bool m_cardUp = false, m_gateUp = false;  ///< as the pass began
    bool m_sheetUp = false;
    int m_gatePressed = -1;            ///< the gate's pad key a press started on
    bool m_gateOutside = false;        ///< a press started off the gate's panel
    bool m_cardPressed = false;        ///< a press started on the card's close button
    bool m_sheetClosePressed = false;  ///< a press started on the copy's close button
    bool m_sheetOutside = false;       ///< a press started off the copy's panel
};

}  // namespace dk
