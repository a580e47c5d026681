// SPDX-License-Identifier: GPL-3.0-or-later
// The game in the page: instantiates the module index.html has been compiling since the first
// moment, keeps the canvas the size of the window in device pixels (sharp at any
// devicePixelRatio, following resizes and rotation), and on every animation frame hands over
// the input, runs the core on the page's clock and draws what changed. Each scene shows once
// its pictures are there: the first behind index.html's loading screen, later ones held on
// their first picture while theirs arrive (the service worker keeps them all in the background
// meanwhile, so they come from there). The clips are made in a worker (app/clips_worker.js).
//
// The page's contract: the query's kiosk, motion, scene, stopAt and seed (and lang, else the
// browser's languages; fullscreen=0, app/page.js); window.dkReady and the 'dk-ready' event
// after the first drawn frame; window.dkStopped after a stopAt run; and window.dk for tests
// and diagnostics.
import createDrinkKitchen from '../drink-kitchen.js';
import { createAudio } from './audio.js';
import { Drawer } from './draw.js';
import { Gamepads } from './gamepad.js';
import { Input } from './input.js';
import { Page } from './page.js';

// How many of the latest per-frame core times dk.coreFrameMs() keeps.
const CORE_TIMES_KEPT = 600;
// A scene's first picture waits this long at most for its pictures before it shows.
const PICTURES_WAIT_MS = 8000;
// The share of the loading bar the module's download fills (index.html); the first scene's
// pictures fill the rest.
const MODULE_SHARE = 0.85;

const canvas = document.getElementById('game');
const page = new Page();
const coreTimes = [];
let mod = null;
let drawer = null;
let input = null;
let pads = null;
let audio = null;  // web/app/audio.js: the voice plan carried out with WebAudio
let stopped = false;
let frozen = false;  // a stopAt picture: redrawn at a new size, never run on
let redraw = false;
let sceneLoads = 0;
let scene = '';
let holding = false;  // a new scene's first picture waits for its pictures
let upright = false;  // a phone held upright: the game waits for it to be turned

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
    drawer.forget(mod);  // a new size clears the canvas
  }
  mod._dk_resize(w, h);
  redraw = true;
  if (frozen) {
    // The same frame again, placed for the new size.
    mod._dk_run_frames(0);
    drawer.prepare(mod).then(() => drawer.draw(mod));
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

/** The game runs only while the page is seen, the phone is held sideways and the scene's
 *  pictures are there; the sound pauses with it. */
function followPause() {
  mod._dk_set_hidden(document.hidden || upright || holding ? 1 : 0, performance.now());
  audio?.setHidden(document.hidden || upright);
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

const lines = (text) => text.split('\n').filter((l) => l.length > 0);
const sceneName = () => mod.UTF8ToString(mod._dk_scene_name());
const picturesOf = (name) => lines(mod.ccall('dk_scene_pictures', 'string', ['string'], [name]));

function exposeHooks() {
  window.dk = {
    sceneName,
    frameCount: () => mod._dk_frame_count(),
    screenPointOf,
    missingImages: () => drawer.missingImages(),
    coreFrameMs: () => coreTimes.slice(),
    drawStats: () => ({ ...drawer.stats }),
    scenePictures: picturesOf,
    offlineCopy: () => page.offlineCopy(),
    audio,
  };
}

/** Waits for `promise`, `ms` at most. */
function atMost(promise, ms) {
  let timer;
  return Promise.race([promise, new Promise((r) => { timer = setTimeout(r, ms); })]).finally(() => clearTimeout(timer));
}

/** The current picture made ready (its pictures loaded, its rasters and texts made, a bounded
 *  time) and drawn. */
async function drawWhenReady() {
  await atMost(drawer.prepare(mod), PICTURES_WAIT_MS);
  performance.mark('dk-prepared');
  drawer.draw(mod);
}

/** The first picture shows with its pictures and the shipped font: wait for them, then draw
 *  (and, for a test's fixed picture, show it at once, with no loading screen fading over it). */
async function drawFirstPicture({ fixed = false } = {}) {
  const fonts = Promise.all([
    document.fonts.load('400 16px "DejaVu Sans"'),
    document.fonts.load('700 16px "DejaVu Sans"'),
  ]).catch(() => {});
  const pictures = picturesOf(sceneName());
  let done = 0;
  pictures.forEach((p) => drawer.load([p]).then(() => {
    page.progress(MODULE_SHARE + (1 - MODULE_SHARE) * (++done / pictures.length));
  }));
  await fonts;
  performance.mark('dk-fonts');
  await drawWhenReady();
  page.hideLoading(fixed);
  window.dkReady = true;
  document.dispatchEvent(new Event('dk-ready'));
}

/** The rest of a scene's pictures, loaded one at a time while the page is idle, so that they
 *  are there when the scene shows them. */
function loadWhenIdle(name) {
  const paths = picturesOf(name);
  const idle = (fn) => (typeof requestIdleCallback === 'function' ? requestIdleCallback(fn, { timeout: 1000 }) : setTimeout(fn, 50));
  const next = () => {
    const path = paths.shift();
    // Not while a new version takes over: the worker must be left alone to hand over.
    if (path === undefined || stopped || page.taking || sceneName() !== name) return;
    drawer.load([path]).then(() => idle(next));
  };
  idle(next);
}

/** A new scene came: its first picture waits until every picture of the scene has been
 *  fetched and those it shows are ready. */
async function holdForPictures(name) {
  holding = true;
  followPause();
  page.waitShown();
  await atMost(drawer.fetchAhead(picturesOf(name)), PICTURES_WAIT_MS);
  await drawWhenReady();
  page.hideLoading();
  holding = false;
  followPause();
  loadWhenIdle(name);
}

/** The game asked to quit: the page leaves (closes its window, or goes back past the game). */
function quit() {
  stopped = true;
  audio.setHidden(true);
  page.leave();
}

// A grown-up may choose another language in the corner: its script's fonts are fetched then,
// and texts already made with a stand-in font are made again once they are there.
function followLanguage() {
  const language = mod.UTF8ToString(mod._dk_language());
  if (language === drawer.language) return;
  drawer.useLanguage(language).then(() => {
    drawer.texts.clear();
    drawer.families.clear();
    drawer.forget(mod);  // the texts on the canvas were drawn in a stand-in font
    redraw = true;
  });
}

function tick(time) {
  if (stopped) return;
  requestAnimationFrame(tick);
  if (holding) return;
  for (const code of pads.poll()) input.pushKey(code);
  input.flush(mod);
  const start = performance.now();
  const fresh = mod._dk_frame(time) !== 0;
  if (fresh) keepCoreTime(performance.now() - start);
  audio.update();
  followLanguage();
  const loads = mod._dk_scene_loads();
  if (loads !== sceneLoads) {
    sceneLoads = loads;
    const from = scene;
    scene = sceneName();
    page.sceneShown(scene, from);
    if (!drawer.listReady(mod) || !drawer.fetchedAll(picturesOf(scene))) {
      holdForPictures(scene);
      return;
    }
  }
  if (fresh || redraw) redraw = !drawer.draw(mod);
  canvas.style.cursor = mod._dk_cursor_visible() ? '' : 'none';
  if (mod._dk_quit_asked()) quit();
}

/** The module index.html has been compiling while it downloaded (or, without that, fetched
 *  and compiled here). */
function instantiate(imports, receive, compiled) {
  return compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)));
}

/** The clips made in a worker from the same compiled module, when the browser can. */
function clipWorker(module) {
  if (typeof Worker !== 'function' || !module) return null;
  let worker;
  try {
    worker = new Worker(new URL('./clips_worker.js', import.meta.url), { type: 'module' });
    worker.postMessage({ type: 'start', module });
  } catch {
    return null;
  }
  return {
    make(indices, onClip, onFail) {
      worker.onmessage = (e) => {
        if (e.data.type === 'clip') onClip(e.data.index, e.data.data);
        else if (e.data.type === 'failed') onFail(e.data.error);
      };
      worker.onerror = (e) => {
        e.preventDefault?.();
        onFail(e.message || 'the worker stopped');
      };
      worker.postMessage({ type: 'make', clips: indices });
    },
  };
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
  let failed;
  const failure = new Promise((_, reject) => { failed = reject; });
  const compiled = window.dkBoot?.module ?? WebAssembly.compileStreaming(fetch('drink-kitchen.wasm'));
  mod = await Promise.race([failure, createDrinkKitchen({
    printErr: (text) => console.warn(text),
    instantiateWasm(imports, receive) {
      instantiate(imports, receive, compiled).catch(failed);
      return {};
    },
  })]);
  const module = await compiled;
  page.progress(MODULE_SHARE);
  performance.mark('dk-instantiated');
  // A picture that arrived late is drawn as a change of its own (its command now touches pixels).
  drawer = new Drawer(canvas, { onPicture: () => { redraw = true; } });
  const entropy = Math.floor(Math.random() * 2 ** 52);
  const languages = (navigator.languages?.length ? navigator.languages : [navigator.language || '']).join(':');
  // The game calms its effects when the player's system asks for less motion (unless a grown-up
  // chose otherwise in the corner).
  const motion = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  const policy = await fetchPolicy();
  if (mod.ccall('dk_init', 'number', ['string', 'number', 'number', 'string', 'string', 'number', 'number'],
                [location.search, performance.now(), entropy, languages, policy, motion?.matches ? 1 : 0,
                 page.canLeave() ? 1 : 0]) !== 0) {
    say('the game could not start (see the messages above)');
    return;
  }
  motion?.addEventListener?.('change', (e) => mod._dk_set_reduced_motion(e.matches ? 1 : 0));
  await drawer.useLanguage(mod.UTF8ToString(mod._dk_language()));  // its script's fonts, before the first frame
  performance.mark('dk-started');
  scene = sceneName();
  followSize();
  audio = createAudio(mod, { clipMaker: clipWorker(module) });
  exposeHooks();
  const stopAt = mod._dk_stop_at();
  if (stopAt >= 0) {
    // A test's fixed frame: exactly stopAt frames as fast as they run, drawn, then frozen.
    mod._dk_run_frames(stopAt);
    audio.update();
    await drawFirstPicture({ fixed: true });
    frozen = true;
    window.dkStopped = true;
    return;
  }
  input = new Input(canvas, { onFirstPress: () => audio.unlock() });
  pads = new Gamepads();
  page.fullscreenOnFirstTap();
  document.addEventListener('visibilitychange', followPause);
  page.followTurn((up) => {
    upright = up;
    followPause();
  });
  mod._dk_frame(performance.now());
  audio.update();
  await drawFirstPicture();
  sceneLoads = mod._dk_scene_loads();
  requestAnimationFrame(tick);
  page.startOffline();
  loadWhenIdle(scene);
}

start().catch((e) => say(`the game stopped: ${e?.stack || e}`));
