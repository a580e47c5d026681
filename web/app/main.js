// SPDX-License-Identifier: GPL-3.0-or-later
// The game in the page: loads the module, keeps the canvas the size of the window in device
// pixels (sharp at any devicePixelRatio, following resizes and rotation), and on every
// animation frame hands over the input, runs the core on the page's clock and draws its list.
//
// The page's contract: the query's kiosk, motion, scene, stopAt and seed (and lang, else the
// browser's languages); window.dkReady and the
// 'dk-ready' event after the first drawn frame; window.dkStopped after a stopAt run; and
// window.dk for tests and diagnostics.
import createDrinkKitchen from '../drink-kitchen.js';
import { createAudio } from './audio.js';
import { Drawer } from './draw.js';
import { Gamepads } from './gamepad.js';
import { Input } from './input.js';

// How many of the latest per-frame core times dk.coreFrameMs() keeps.
const CORE_TIMES_KEPT = 600;
// A first picture waits this long at most for its sprites before it shows.
const FIRST_PICTURE_WAIT_MS = 5000;

const canvas = document.getElementById('game');
const coreTimes = [];
let mod = null;
let drawer = null;
let input = null;
let pads = null;
let audio = null;  // web/app/audio.js: the voice plan carried out with WebAudio
let stopped = false;
let frozen = false;  // a stopAt picture: redrawn at a new size, never run on
let redraw = false;

function say(message) {
  console.error(`Drink Kitchen: ${message}`);
}

/** The canvas's size in device pixels. */
function devicePixelSize(entry) {
  const box = entry?.devicePixelContentBoxSize?.[0];
  if (box) return [box.inlineSize, box.blockSize];
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  return [Math.max(1, Math.round(r.width * dpr)), Math.max(1, Math.round(r.height * dpr))];
}

function resize(entry) {
  const [w, h] = devicePixelSize(entry);
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  mod._dk_resize(w, h);
  redraw = true;
  if (frozen) {
    // A new canvas size clears it: the same frame again, placed for the new size.
    mod._dk_run_frames(0);
    drawer.draw(mod);
  }
}

function followSize() {
  if (typeof ResizeObserver === 'function') {
    const observer = new ResizeObserver((entries) => resize(entries[entries.length - 1]));
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(canvas);
    }
  }
  // Rotation and a new devicePixelRatio (the page moved to another screen, or zoomed).
  window.addEventListener('resize', () => resize());
  window.addEventListener('orientationchange', () => resize());
  resize();
}

function followVisibility() {
  document.addEventListener('visibilitychange', () => {
    mod._dk_set_hidden(document.hidden ? 1 : 0, performance.now());
    audio.setHidden(document.hidden);
  });
  mod._dk_set_hidden(document.hidden ? 1 : 0, performance.now());
}

function keepCoreTime(ms) {
  coreTimes.push(ms);
  if (coreTimes.length > CORE_TIMES_KEPT) coreTimes.splice(0, coreTimes.length - CORE_TIMES_KEPT);
}

/** Where the game's object `name` is, in CSS pixels of the page, or null. */
function screenPointOf(name) {
  const p = mod.ccall('dk_screen_point', 'number', ['string'], [String(name)]);
  if (!p) return null;
  const x = mod.HEAPF32[p >>> 2];
  const y = mod.HEAPF32[(p >>> 2) + 1];
  const r = canvas.getBoundingClientRect();
  return { x: r.left + (x * r.width) / canvas.width, y: r.top + (y * r.height) / canvas.height };
}

function exposeHooks() {
  window.dk = {
    sceneName: () => mod.UTF8ToString(mod._dk_scene_name()),
    frameCount: () => mod._dk_frame_count(),
    screenPointOf,
    missingImages: () => drawer.missingImages(),
    coreFrameMs: () => coreTimes.slice(),
    audio,
  };
}

/** The first picture shows with its sprites: wait for them (a bounded time), then draw. */
async function drawFirstPicture() {
  drawer.draw(mod);
  let timer;
  await Promise.race([drawer.settled(), new Promise((r) => { timer = setTimeout(r, FIRST_PICTURE_WAIT_MS); })]);
  clearTimeout(timer);
  drawer.draw(mod);
  window.dkReady = true;
  document.dispatchEvent(new Event('dk-ready'));
}

/** The game asked to quit: a page cannot end itself, so it closes its tab if it may, and
 *  otherwise starts afresh at the first screen. */
function quit() {
  stopped = true;
  audio.setHidden(true);
  window.close();
  setTimeout(() => location.reload(), 250);
}

// A grown-up may choose another language in the corner: its script's fonts are fetched then,
// and texts already made with a stand-in font are made again once they are there.
function followLanguage() {
  const language = mod.UTF8ToString(mod._dk_language());
  if (language === drawer.language) return;
  drawer.useLanguage(language).then(() => {
    drawer.texts.clear();
    redraw = true;
  });
}

function tick(time) {
  if (stopped) return;
  for (const code of pads.poll()) input.pushKey(code);
  input.flush(mod);
  const start = performance.now();
  const fresh = mod._dk_frame(time) !== 0;
  if (fresh) keepCoreTime(performance.now() - start);
  audio.update();
  followLanguage();
  if (fresh || redraw) {
    redraw = false;
    drawer.draw(mod);
  }
  canvas.style.cursor = mod._dk_cursor_visible() ? '' : 'none';
  if (mod._dk_quit_asked()) {
    quit();
    return;
  }
  requestAnimationFrame(tick);
}

// The host's presets and locks for every visitor: settings-policy.json beside index.html.
// None there (or no network) is the usual case and says nothing; the game reads what it gets.
async function fetchPolicy() {
  try {
    const response = await fetch(new URL('settings-policy.json', document.baseURI), { cache: 'no-store' });
    return response.ok ? await response.text() : '';
  } catch (e) {
    return '';
  }
}

async function start() {
  mod = await createDrinkKitchen({ printErr: (text) => console.warn(text) });
  drawer = new Drawer(canvas, { onPicture: () => { redraw = true; } });
  const entropy = Math.floor(Math.random() * 2 ** 52);
  const languages = (navigator.languages?.length ? navigator.languages : [navigator.language || '']).join(':');
  // The game calms its effects when the player's system asks for less motion (unless a grown-up
  // chose otherwise in the corner).
  const motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  const policy = await fetchPolicy();
  if (mod.ccall('dk_init', 'number', ['string', 'number', 'number', 'string', 'string', 'number'],
                [location.search, performance.now(), entropy, languages, policy, motion?.matches ? 1 : 0]) !== 0) {
    say('the game could not start (see the messages above)');
    return;
  }
  motion?.addEventListener?.('change', (e) => mod._dk_set_reduced_motion(e.matches ? 1 : 0));
  await drawer.useLanguage(mod.UTF8ToString(mod._dk_language()));  // its script's fonts, before the first frame
  followSize();
  audio = createAudio(mod);
  exposeHooks();
  const stopAt = mod._dk_stop_at();
  if (stopAt >= 0) {
    // A test's fixed frame: exactly stopAt frames as fast as they run, drawn, then frozen.
    mod._dk_run_frames(stopAt);
    audio.update();
    await drawFirstPicture();
    frozen = true;
    window.dkStopped = true;
    return;
  }
  input = new Input(canvas, { onFirstPress: () => audio.unlock() });
  pads = new Gamepads();
  followVisibility();
  mod._dk_frame(performance.now());
  audio.update();
  await drawFirstPicture();
  requestAnimationFrame(tick);
}

start().catch((e) => say(`the game stopped: ${e?.stack || e}`));
