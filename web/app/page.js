// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game, none of which the core knows about: the loading screen index.html
// draws until the game's first picture (and again while a scene's pictures arrive), the "turn
// me" picture on a phone held upright, full screen on the first tap on a phone or tablet,
// leaving the page when the game quits, and the offline copy (the service worker: kept in the
// background, a new version taken at the next visit to the main menu).
//
// The page's address may say fullscreen=0: no full screen on the first tap (a kiosk browser
// that is full screen already, or a host that embeds the game).

const MAIN_MENU = '01MainMenu';
// A tab kept open asks for a new version this often (and when it comes back after as long).
const UPDATE_EVERY_MS = 60 * 60 * 1000;
// A scene's pictures that take longer than this bring the loading screen back meanwhile.
const LOADING_SHOWS_AFTER_MS = 250;

const query = new URLSearchParams(location.search);
const off = (v) => v !== null && /^(0|off|false|no)$/i.test(v);

/** A finger is the page's pointer (a phone or a tablet, not a desktop with a touch screen
 *  and a mouse). */
export function touchDevice() {
  if (typeof matchMedia !== 'function') return false;
  return matchMedia('(pointer: coarse)').matches || (navigator.maxTouchPoints > 0 && !matchMedia('(pointer: fine)').matches);
}

/** Installed on the home screen: the game already has the whole screen. */
function installed() {
  return typeof matchMedia === 'function' && matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
}

export class Page {
  constructor() {
    this.loadingEl = document.getElementById('loading');
    this.barEl = document.getElementById('loading-bar');
    this.turnEl = document.getElementById('turn');
    this.loadingTimer = 0;
    this.registration = null;
    this.taking = false;
    this.lastUpdateCheck = Date.now();
  }

  // ---- The loading screen

  /** How far the loading has come, 0..1. */
  progress(share) {
    if (this.barEl) this.barEl.style.width = `${Math.max(4, Math.min(100, share * 100)).toFixed(1)}%`;
  }

  /** The game's first picture is drawn: the loading screen fades out (goes at once with
   *  `now`: a test's fixed picture). */
  hideLoading(now = false) {
    clearTimeout(this.loadingTimer);
    this.loadingTimer = 0;
    const el = this.loadingEl;
    if (!el || el.hidden) return;
    if (now) {
      el.hidden = true;
      return;
    }
    el.classList.add('done');
    setTimeout(() => {
      if (el.classList.contains('done')) el.hidden = true;
    }, 300);
  }

  /** A scene waits for its pictures: the loading screen comes back if that takes a while. */
  waitShown() {
    clearTimeout(this.loadingTimer);
    this.loadingTimer = setTimeout(() => {
      const el = this.loadingEl;
      if (!el) return;
      el.classList.remove('done');
      el.hidden = false;
    }, LOADING_SHOWS_AFTER_MS);
  }

  // ---- A phone held upright

  /** Whether the page is a phone held upright: the game's picture would be a thin strip. */
  upright() {
    return touchDevice() && innerHeight > innerWidth && innerWidth < 600;
  }

  /** Shows the turn picture while a phone is held upright; `onChange(upright)` on each change. */
  followTurn(onChange) {
    let shown = null;
    const check = () => {
      const up = this.upright();
      if (up === shown) return;
      shown = up;
      if (this.turnEl) this.turnEl.hidden = !up;
      onChange(up);
    };
    addEventListener('resize', check);
    addEventListener('orientationchange', check);
    check();
  }

  // ---- Full screen

  /** On phones and tablets the first tap asks for the whole screen, turned sideways. */
  fullscreenOnFirstTap() {
    if (off(query.get('fullscreen')) || installed() || !touchDevice()) return;
    const root = document.documentElement;
    if (!document.fullscreenEnabled || typeof root.requestFullscreen !== 'function') return;
    const ask = () => {
      document.removeEventListener('pointerup', ask, true);
      document.removeEventListener('touchend', ask, true);
      if (document.fullscreenElement) return;
      root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        const o = screen.orientation;
        if (o && typeof o.lock === 'function') return o.lock('landscape').catch(() => {});
        return undefined;
      }).catch(() => { /* refused: the game plays in the window as it is */ });
    };
    // Not on pointerdown: a finger's press is not yet a gesture that may change the screen.
    document.addEventListener('pointerup', ask, true);
    document.addEventListener('touchend', ask, true);
  }

  // ---- Leaving

  /** Whether the game can be left: a window that a script opened closes, and a tab with a
   *  page before this one goes back to it. A tab opened on the game itself cannot. */
  canLeave() {
    const back = window.dkBack;
    return !!window.opener || (!!back && !back.broken && back.before > 0);
  }

  /** The game quit: close the window, or go back past the game's own history entries. */
  leave() {
    const back = window.dkBack;
    if (window.opener) window.close();
    setTimeout(() => {
      if (back && !back.broken && back.before > 0) {
        back.leaving = true;
        // Past the page's own entry and the guards above it: the page before them.
        history.go(-back.distance());
      }
    }, window.opener ? 200 : 0);
    // Still here a second later (a browser that refused both): start afresh at the menu
    // rather than stay frozen.
    setTimeout(() => {
      if (document.visibilityState === 'visible') location.reload();
    }, 1500);
  }

  // ---- The offline copy

  /** Registers the service worker (after the first picture: its downloads never hold up the
   *  start), keeps the whole game for offline play in the background, and looks for a new
   *  version now and then. */
  startOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    const sw = navigator.serviceWorker;
    sw.register('sw.js').then((reg) => {
      this.registration = reg;
      const look = () => {
        if (Date.now() - this.lastUpdateCheck < UPDATE_EVERY_MS) return;
        this.lastUpdateCheck = Date.now();
        reg.update().catch(() => {});
      };
      setInterval(look, UPDATE_EVERY_MS);
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'visible') look();
      });
    }).catch((e) => console.warn('Drink Kitchen: no offline copy:', e.message));
    // The rest of the game's files, kept while the player plays: once the worker runs, and
    // again whenever a new one takes over.
    const keep = () => sw.ready.then((reg) => reg.active?.postMessage({ dk: 'keep' })).catch(() => {});
    const idle = (fn) => (typeof requestIdleCallback === 'function' ? requestIdleCallback(fn, { timeout: 3000 }) : setTimeout(fn, 500));
    idle(keep);
    sw.addEventListener('controllerchange', () => idle(keep));
  }

  /** What the offline copy holds: {version, kept, total} (kept === total: all of the game). */
  offlineCopy() {
    const sw = navigator.serviceWorker;
    if (!sw || !sw.controller) return Promise.resolve(null);
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data);
      sw.controller.postMessage({ dk: 'status' }, [channel.port2]);
      setTimeout(() => resolve(null), 5000);
    });
  }

  /** The game shows a scene: a new version waiting is taken at a visit to the main menu, by a
   *  reload there (the settings are in the page's storage and stay). Meanwhile (`taking`) the
   *  page fetches nothing it can do without: a worker busy with fetches does not hand over. */
  sceneShown(scene, cameFrom) {
    const reg = this.registration;
    if (scene !== MAIN_MENU || !cameFrom || cameFrom === MAIN_MENU || this.taking) return;
    if (!reg || !reg.waiting || !navigator.serviceWorker.controller) return;
    this.taking = true;
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
    // Once the menu has settled in (a worker asked while the page still fetches the scene's
    // pictures may not take over), and again until it does.
    let asks = 0;
    const ask = () => {
      if (!reg.waiting || ++asks > 10) return;
      reg.waiting.postMessage({ dk: 'take' });
      setTimeout(ask, 1000);
    };
    setTimeout(ask, 1000);
  }
}
