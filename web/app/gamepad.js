// SPDX-License-Identifier: GPL-3.0-or-later
// Game controllers through the Gamepad API, plugged in at any time, as the game's keys: the
// d-pad and the left stick move the focus ring (the arrows), A selects, B is the back key. The
// pads are read once a frame, before the frame's other input goes to the game.

const KEY_BACK = 27;
const KEY_UP = 273;
const KEY_DOWN = 274;
const KEY_RIGHT = 275;
const KEY_LEFT = 276;
const KEY_PAD_A = 0x10100;

// The standard mapping's buttons: 0 A, 1 B, 12 up, 13 down, 14 left, 15 right.
const BUTTON_KEYS = { 0: KEY_PAD_A, 1: KEY_BACK, 12: KEY_UP, 13: KEY_DOWN, 14: KEY_LEFT, 15: KEY_RIGHT };
// Past half-way the stick is pushed; back under a quarter it is let go, so a trembling thumb
// moves the ring once.
const PUSH = 0.5;
const LET_GO = 0.25;

/** The stick's direction on one axis as a key, keeping the one it had until let go. */
export function stickKey(value, was, negative, positive) {
  if (Math.abs(value) < LET_GO) return 0;
  if (was) return was;
  if (Math.abs(value) < PUSH) return 0;
  return value < 0 ? negative : positive;
}

export class Gamepads {
  constructor(nav = navigator) {
    this.nav = nav;
    this.held = new Map();  // pad index -> { buttons: Set, x: key, y: key }
  }

  /** The keys that went down since the last call, in order. */
  poll() {
    const out = [];
    const pads = this.nav.getGamepads ? this.nav.getGamepads() : [];
    for (const pad of pads) {
      if (!pad || !pad.connected) continue;
      const was = this.held.get(pad.index) ?? { buttons: new Set(), x: 0, y: 0 };
      const now = { buttons: new Set(), x: 0, y: 0 };
      pad.buttons.forEach((b, i) => {
        if (!(i in BUTTON_KEYS) || !(b.pressed || b.value > 0.5)) return;
        now.buttons.add(i);
        if (!was.buttons.has(i)) out.push(BUTTON_KEYS[i]);
      });
      now.x = stickKey(pad.axes[0] ?? 0, was.x, KEY_LEFT, KEY_RIGHT);
      now.y = stickKey(pad.axes[1] ?? 0, was.y, KEY_UP, KEY_DOWN);
      if (now.x && !was.x) out.push(now.x);
      if (now.y && !was.y) out.push(now.y);
      this.held.set(pad.index, now);
    }
    return out;
  }
}
