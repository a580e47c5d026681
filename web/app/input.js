// SPDX-License-Identifier: GPL-3.0-or-later
// The page's pointer and keys in the game's terms. Pointer Events (touch, mouse, pen) with the
// first pointer only; the canvas never scrolls, zooms or selects; events wait in a queue until
// the next frame, so a tap that starts and ends between two frames still counts. Escape and
// the browser's or phone's back button are the game's back key, and never leave the page
// (index.html guards the history from its first moment; presses before the game runs are
// dropped). A default is only ever prevented where the browser lets it be (cancelable).

export const KEY_BACK = 27;
export const KEY_BACK_TAB = 0x10009;

// The game's codes for the keys it knows; other keys pass the desktop's codes (their
// character, lower case), and keys without one are not passed at all.
const NAMED_KEYS = {
  Escape: KEY_BACK,
  ArrowUp: 273,
  ArrowDown: 274,
  ArrowRight: 275,
  ArrowLeft: 276,
  Enter: 13,
  Tab: 9,
  Backspace: 8,
  ' ': 32,
};

/** The game's key code for a KeyboardEvent's `key`, or null. */
export function gameKeyCode(key) {
  if (key in NAMED_KEYS) return NAMED_KEYS[key];
  if (key.length === 1) {
    const code = key.toLowerCase().charCodeAt(0);
    return code < 128 ? code : null;
  }
  return null;
}

/** Keeps the browser from its own use of an event (scrolling, zooming, a menu) where it may:
 *  an event already under way for the browser (a touchmove while it scrolls) is not cancelable,
 *  and asking then is an error on the console. */
export function stop(e) {
  if (e.cancelable) e.preventDefault();
}

/** Where a pointer event lands in canvas pixels (the canvas is drawn at devicePixelRatio). */
export function canvasPoint(canvas, clientX, clientY) {
  const r = canvas.getBoundingClientRect();
  const sx = r.width > 0 ? canvas.width / r.width : 1;
  const sy = r.height > 0 ? canvas.height / r.height : 1;
  return { x: (clientX - r.left) * sx, y: (clientY - r.top) * sy };
}

export class Input {
  /** `onFirstPress` runs on the first pointer down (the sound unlocks there). */
  constructor(canvas, { onFirstPress = () => {} } = {}) {
    this.canvas = canvas;
    this.queue = [];
    this.active = null;  // the pointer that drives the game's one pointer
    this.onFirstPress = onFirstPress;
    this.pressed = false;
    this.listen();
  }

  listen() {
    const c = this.canvas;
    const opts = { passive: false };
    c.addEventListener('pointerdown', (e) => this.down(e), opts);
    c.addEventListener('pointermove', (e) => this.move(e), opts);
    c.addEventListener('pointerup', (e) => this.up(e, false), opts);
    c.addEventListener('pointercancel', (e) => this.up(e, true), opts);
    c.addEventListener('lostpointercapture', (e) => this.up(e, true), opts);
    // No scrolling, pinching, double-tap zoom, long-press menus or text selection here.
    for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'])
      c.addEventListener(type, (e) => stop(e), opts);
    window.addEventListener('wheel', (e) => { if (e.ctrlKey) stop(e); }, opts);
    window.addEventListener('keydown', (e) => this.key(e), opts);
    // A press cannot be finished in another window: it ends here.
    window.addEventListener('blur', () => this.release());
    this.guardHistory();
  }

  /** The browser's back button steps back onto a guard entry: the back key, and the page stays. */
  guardHistory() {
    const back = window.dkBack;
    if (back) {
      // index.html's guard, in place since the page's first moment.
      if (back.broken) console.warn(`Drink Kitchen: the back button cannot be caught here (${back.broken})`);
      back.pending = 0;  // pressed while the game was loading: nothing for it to answer
      back.listener = () => this.queue.push({ kind: 'key', code: KEY_BACK });
      return;
    }
    try {
      // A reload lands on the guard already there: no second one on top of it.
      if (history.state?.dk !== 'guard') {
        history.replaceState({ dk: 'game' }, '');
        history.pushState({ dk: 'guard' }, '');
      }
      window.addEventListener('popstate', () => {
        this.queue.push({ kind: 'key', code: KEY_BACK });
        history.pushState({ dk: 'guard' }, '');
      });
    } catch (e) {
      console.warn(`Drink Kitchen: the back button cannot be caught here (${e.message})`);
    }
  }

  down(e) {
    stop(e);
    if (this.active !== null) return;  // the first pointer only
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    this.active = e.pointerId;
    try {
      this.canvas.setPointerCapture(e.pointerId);
    } catch {
      // Capture is a nicety (drags leaving the canvas); the press counts without it.
    }
    this.canvas.focus({ preventScroll: true });
    if (!this.pressed) {
      this.pressed = true;
      this.onFirstPress();
    }
    this.queue.push({ kind: 'down', ...canvasPoint(this.canvas, e.clientX, e.clientY) });
  }

  move(e) {
    // A mouse hovering moves the game's pointer too, as on the desktop; touch and pen only
    // while they drive it.
    if (this.active === null ? e.pointerType !== 'mouse' : e.pointerId !== this.active) return;
    stop(e);
    this.queue.push({ kind: 'move', ...canvasPoint(this.canvas, e.clientX, e.clientY) });
  }

  up(e, cancelled) {
    if (e.pointerId !== this.active) return;
    this.active = null;
    this.queue.push(cancelled ? { kind: 'up', x: -1, y: -1 } : { kind: 'up', ...canvasPoint(this.canvas, e.clientX, e.clientY) });
  }

  release() {
    if (this.active === null) return;
    this.active = null;
    this.queue.push({ kind: 'up', x: -1, y: -1 });
  }

  key(e) {
    if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
    // Shift+Tab moves the focus ring back.
    const code = e.key === 'Tab' && e.shiftKey ? KEY_BACK_TAB : gameKeyCode(e.key);
    if (code === null) return;
    if (code === KEY_BACK || code === 32 || (code >= 273 && code <= 276) || code === 9 || code === KEY_BACK_TAB) stop(e);
    this.queue.push({ kind: 'key', code });
  }

  /** A key from elsewhere (a gamepad), queued as a key of the keyboard is. */
  pushKey(code) {
    this.queue.push({ kind: 'key', code });
  }

  /** Hands the queued events to the module, in order, before its next frame. */
  flush(mod) {
    for (const e of this.queue) {
      if (e.kind === 'down') mod._dk_pointer_down(e.x, e.y);
      else if (e.kind === 'move') mod._dk_pointer_move(e.x, e.y);
      else if (e.kind === 'up') mod._dk_pointer_up(e.x, e.y);
      else mod._dk_key(e.code);
    }
    this.queue.length = 0;
  }
}
