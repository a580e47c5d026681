// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's draw list on a 2D canvas. The core decided everything (what, where, in
// which order, how tinted); this only turns the commands into pixels the way the desktop's
// drawer does: SVG sprites rasterised once per size into an offscreen canvas and drawn centred,
// turned and flipped, tinted by a colour multiply and an alpha; text in the shipped DejaVu
// Sans laid out by the desktop's wrapping rule; fills and clips. Texts in the scripts with
// fonts of their own (Arabic, Hebrew, Devanagari, Bengali, Thai, Chinese, Japanese, Korean)
// are cut into lines and runs by the desktop's rules (text_runs.js), each run shaped by the
// browser in its script's font on DejaVu Sans's lines; their pixels differ from the
// desktop's within the text's box, the box and its lines are the same.
//
// The canvas keeps its pixels between frames. With the module's damage API (src/web, app/
// page_damage.h) only the regions where this picture differs from the last one drawn are drawn
// again, each from the list's first command up, clipped to the region (the same pixels as a
// whole redraw), and a picture that changed nothing is not drawn at all. Where the same few
// commands change frame after frame (a shine turning and a button bobbing behind a dialog),
// the still commands around them are kept as pictures of their own (layers), so such a region
// costs a copy of each layer and those commands rather than every command in it.
//
// Nothing long happens on the page's thread: pictures are fetched and decoded ahead (load(),
// prepare()), large rasters are made by the browser off the thread (createImageBitmap), and a
// frame whose large raster is not made yet is held (draw() says so) rather than waited for.
import { codePoints, facesOfLanguage, faceOf, languageReadsRightToLeft, needsScriptFonts, scriptLines, visualRuns,
  COMMON } from './text_runs.js';

// A command is 16 words in the module's memory (src/platform/draw_list.h, DrawCmd).
const WORDS = 16;
const KIND_FILL = 0;
const KIND_IMAGE = 1;
const KIND_TEXT = 2;
const KIND_CLIP = 3;
const KIND_CLIP_OFF = 4;
const FLIP_X = 1;
const FLIP_Y = 2;
const BOLD = 4;
const UNSNAPPED = 8;

// The desktop's caches let go of what a frame has not used for 240 frames, once they hold
// more than 64 entries.
const CACHE_IDLE_FRAMES = 240;
const CACHE_SWEEP_SIZE = 64;
// The desktop's text cache draws no text taller than this.
const MAX_FONT_PX = 512;
// The desktop draws a picture at its raster size when that is this close to the asked size.
const SNAP_SLACK = 1.5;
// Rasters up to this many pixels are made at once when a frame needs them (well under a
// millisecond); larger ones are made off the page's thread while the frame waits.
const SYNC_RASTER_PIXELS = 360 * 360;
// prepare() hands the thread back after this many milliseconds of its own work.
const SLICE_MS = 6;
// Numbers the page measures of each command for the damage comparison (PageDamage::kInts).
const DAMAGE_INTS = 12;
// Rasters at least this large have their solid middle found (while the page is idle): a
// picture copied over a moving one there hides it, so what it covers needs no drawing.
const SOLID_MIN_PIXELS = 256 * 256;
// Layers are made once the same commands have changed in this many frames in a row: half a
// second of the same motion, not a panel popping in (whose regions change every frame and
// would fill the layers again and again).
const LAYER_AFTER_FRAMES = 30;
// At most this many moving commands are drawn between layers (each gap between two is a layer).
const LAYER_MAX_MOVING = 4;
// Layers cover the box of the regions they draw, up to this share of the canvas: past it a
// frame changes so much that drawing its regions as they are costs as little.
const LAYER_MAX_SHARE = 0.4;

/**
 * The largest rectangle of fully opaque pixels around the middle of a w x h RGBA picture (the
 * desktop's rule: the middle row's opaque run, grown up and down while whole rows of it stay
 * opaque), as [x0, y0, x1, y1]; empty when the middle pixel shows through.
 */
export function solidMiddle(data, w, h) {
  if (w < 8 || h < 8) return [0, 0, 0, 0];
  const solid = (x, y) => data[(y * w + x) * 4 + 3] === 255;
  const mx = w >> 1;
  const my = h >> 1;
  if (!solid(mx, my)) return [0, 0, 0, 0];
  let x0 = mx;
  let x1 = mx + 1;
  while (x0 > 0 && solid(x0 - 1, my)) --x0;
  while (x1 < w && solid(x1, my)) ++x1;
  const row = (y) => {
    for (let x = x0; x < x1; ++x) if (!solid(x, y)) return false;
    return true;
  };
  let y0 = my;
  let y1 = my + 1;
  while (y0 > 0 && row(y0 - 1)) --y0;
  while (y1 < h && row(y1)) ++y1;
  return [x0, y0, x1, y1];
}

/** A colour component 0..1 as the desktop's byte: clamped, rounded half up. */
export function toByte(v) {
  if (!(v > 0)) return 0;  // NaN too
  const c = v > 1 ? 1 : v;
  return Math.floor(c * 255 + 0.5);
}

/** Rounds half away from zero, as C++'s std::round (Math.round rounds -2.5 to -2). */
export function roundAway(v) {
  return Math.sign(v) * Math.round(Math.abs(v));
}

/** DejaVu Sans's line height and ascent at `px` pixels to the em (2048 units to the em). */
export function fontMetrics(px) {
  return { height: Math.ceil((px * 2384) / 2048), ascent: Math.ceil((px * 1901) / 2048) };
}

const isBreak = (ch) => ch === ' ' || ch === '\t' || ch === '\r' || ch === '\n';
const isNewline = (ch) => ch === '\r' || ch === '\n';

/**
 * Cuts `text` into lines no wider than `wrap` pixels by the desktop's rule: from the rest of
 * the text take the longest run that fits (at least one character); a newline in it ends the
 * line there (and is dropped); else, when text is left after the run, the line ends just after
 * the run's last space, tab or newline (a space stays at the end of its line); with none the
 * run is the line. `width(s)` measures a string in whole pixels.
 */
export function wrapLines(text, wrap, width) {
  const chars = Array.from(text);
  const lines = [];
  let at = 0;
  while (at < chars.length) {
    let n = 1;
    while (at + n < chars.length && width(chars.slice(at, at + n + 1).join('')) <= wrap) ++n;
    const run = chars.slice(at, at + n);
    const newline = run.findIndex(isNewline);
    if (newline >= 0) {
      lines.push(run.slice(0, newline).join(''));
      at += newline + 1;
      continue;
    }
    let end = n;
    if (at + n < chars.length) {
      for (let i = n - 1; i >= 0; --i) {
        if (isBreak(run[i])) {
          end = i + 1;
          break;
        }
      }
    }
    lines.push(run.slice(0, end).join(''));
    at += end;
  }
  return lines;
}

/** A text's lines and their widths: what a Text command's layout needs besides its place. */
export function shapeText(text, wrap, width) {
  const lines = wrap > 0 ? wrapLines(text, wrap, width) : [text];
  return { lines, widths: lines.map(width) };
}

/**
 * Where each line of a Text command goes: the box's top-left corner (boxLeft, boxTop), and
 * per line its text and left edge; baselines are boxTop + ascent + i * lineSkip.
 */
export function placeText(shape, x, y, px, wrap) {
  const m = fontMetrics(px);
  const boxW = wrap > 0 ? wrap : shape.widths[0];
  const boxH = m.height + m.height * (shape.lines.length - 1);
  const boxLeft = roundAway(x - boxW / 2);
  const boxTop = roundAway(y - boxH / 2);
  return {
    ascent: m.ascent,
    lineSkip: m.height,
    boxLeft,
    boxTop,
    lines: shape.lines.map((t, i) => ({
      text: t,
      left: wrap > 0 ? boxLeft + Math.floor(boxW / 2) - Math.floor(shape.widths[i] / 2) : boxLeft,
    })),
  };
}

export function layoutText(text, x, y, px, wrap, width) {
  return placeText(shapeText(text, wrap, width), x, y, px, wrap);
}

function browserCanvas(w, h) {
  if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(w, h);
  const c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

/** The browser's own rasteriser, away from the page's thread, when it has one. */
function browserBitmap() {
  if (typeof createImageBitmap !== 'function') return null;
  return (image, w, h) => createImageBitmap(image, { resizeWidth: w, resizeHeight: h, resizeQuality: 'high' });
}

/** Sprite paths come from scene files: they stay inside the sprites folder. */
function safeSpritePath(p) {
  return p.length > 0 && !p.startsWith('/') && !p.includes('..') && !p.includes(':') && !p.includes('\\');
}

/** One SVG sprite: its image once loaded, and its rasters by size and tint. */
function browserImage() {
  const image = new Image();
  image.decoding = 'async';
  return image;
}

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

class Picture {
  constructor(url, onSettled, { makeCanvas, makeImage, makeBitmap }) {
    this.state = 'loading';
    this.rasters = new Map();
    this.pending = new Map();  // rasters being made off the thread, by key
    this.makeCanvas = makeCanvas;
    this.makeBitmap = makeBitmap;
    this.image = makeImage();
    this.settled = new Promise((resolve) => {
      const settle = (state) => {
        this.state = state;
        onSettled(this);
        resolve();
      };
      this.image.onload = () => settle('ready');
      this.image.onerror = () => settle('failed');
    });
    this.image.src = url;
  }

  /** The raster at w x h tinted r, g, b (bytes) if it is made, else null. */
  has(w, h, r, g, b) {
    return this.rasters.has(`${w}x${h}|${r},${g},${b}`);
  }

  /** The picture at w x h pixels tinted r, g, b (bytes), made on first use; null while a
   *  large raster is still being made elsewhere (`whenMade` then resolves once it is). */
  raster(w, h, r, g, b, frame) {
    const key = `${w}x${h}|${r},${g},${b}`;
    let entry = this.rasters.get(key);
    if (!entry) {
      if (r === 255 && g === 255 && b === 255) {
        if (!this.plain(w, h)) return null;
        entry = this.rasters.get(key);
      } else {
        // Tinted from the untinted raster when there is one, else straight from the picture.
        let from = this.rasters.get(`${w}x${h}|255,255,255`)?.canvas;
        if (!from && this.makeBitmap && w * h > SYNC_RASTER_PIXELS) {
          from = this.plain(w, h);
          if (!from) return null;
        }
        entry = { canvas: this.tint(from ?? this.image, w, h, r, g, b), used: frame };
        this.rasters.set(key, entry);
      }
    }
    entry.used = frame;
    return entry.canvas;
  }

  /** The solid middle of the untinted raster at w x h, once found; null until then (it is
   *  looked for when the page is idle). */
  solid(w, h) {
    const entry = this.rasters.get(`${w}x${h}|255,255,255`);
    if (!entry || w * h < SOLID_MIN_PIXELS) return null;
    if (entry.solid === undefined) {
      entry.solid = null;
      const find = () => {
        try {
          const c = this.makeCanvas(w, h);
          const ctx = c.getContext('2d', { willReadFrequently: true });
          ctx.drawImage(entry.canvas, 0, 0);
          entry.solid = solidMiddle(ctx.getImageData(0, 0, w, h).data, w, h);
        } catch {
          entry.solid = [0, 0, 0, 0];
        }
      };
      if (typeof requestIdleCallback === 'function') requestIdleCallback(find, { timeout: 2000 });
      else setTimeout(find, 100);
    }
    return entry.solid;
  }

  /** The untinted raster nearest to w x h that is made, or null: what a frame shows while
   *  the right one is being made (a picture growing or shrinking steps through sizes). */
  nearest(w, h) {
    let best = null;
    let bestGap = Infinity;
    for (const [key, entry] of this.rasters) {
      if (!key.endsWith('|255,255,255')) continue;
      const gap = Math.abs(entry.canvas.width - w) + Math.abs(entry.canvas.height - h);
      if (gap < bestGap) {
        best = entry.canvas;
        bestGap = gap;
      }
    }
    return best;
  }

  /** Resolves once the untinted raster at w x h is made (at once when it can be). */
  whenMade(w, h) {
    if (this.state !== 'ready' || this.plain(w, h)) return Promise.resolve();
    return this.pending.get(`${w}x${h}`) ?? Promise.resolve();
  }

  plain(w, h) {
    const key = `${w}x${h}|255,255,255`;
    const have = this.rasters.get(key);
    if (have) return have.canvas;
    const pendingKey = `${w}x${h}`;
    if (this.pending.has(pendingKey)) return null;
    if (!this.makeBitmap || w * h <= SYNC_RASTER_PIXELS) {
      const c = this.makeCanvas(w, h);
      c.getContext('2d').drawImage(this.image, 0, 0, w, h);
      this.rasters.set(key, { canvas: c, used: 0 });
      return c;
    }
    // The same pixels as drawing the picture into a canvas of that size, made by the browser
    // away from the page's thread.
    const made = this.makeBitmap(this.image, w, h).then((bitmap) => {
      this.rasters.set(key, { canvas: bitmap, used: 0 });
    }, () => {
      const c = this.makeCanvas(w, h);
      c.getContext('2d').drawImage(this.image, 0, 0, w, h);
      this.rasters.set(key, { canvas: c, used: 0 });
    }).finally(() => this.pending.delete(pendingKey));
    this.pending.set(pendingKey, made);
    return null;
  }

  tint(from, w, h, r, g, b) {
    const c = this.makeCanvas(w, h);
    const ctx = c.getContext('2d');
    ctx.drawImage(from, 0, 0, w, h);
    // Each channel times the tint, alpha untouched: what the desktop's colour modulation does.
    const pixels = ctx.getImageData(0, 0, w, h);
    const d = pixels.data;
    for (let i = 0; i < d.length; i += 4) {
      d[i] = Math.floor((d[i] * r) / 255);
      d[i + 1] = Math.floor((d[i + 1] * g) / 255);
      d[i + 2] = Math.floor((d[i + 2] * b) / 255);
    }
    ctx.putImageData(pixels, 0, 0);
    return c;
  }

  sweep(frame) {
    for (const [key, entry] of this.rasters) {
      if (frame - entry.used <= CACHE_IDLE_FRAMES) continue;
      if (typeof entry.canvas.close === 'function') entry.canvas.close();
      this.rasters.delete(key);
    }
  }
}

/** A context set for drawing regions: no transform, opaque, smooth. */
function startRegions(ctx) {
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = 1;
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = 'high';
}

/** Saves `ctx` and clips it to the rectangle [x0, y0, x1, y1] (restore() lifts it). */
function clipTo(ctx, r) {
  ctx.save();
  ctx.beginPath();
  ctx.rect(r[0], r[1], r[2] - r[0], r[3] - r[1]);
  ctx.clip();
}

/** A rectangle [x0, y0, x1, y1] cut to another; empty ones have x0 >= x1 or y0 >= y1. */
function cut(a, b) {
  return [Math.max(a[0], b[0]), Math.max(a[1], b[1]), Math.min(a[2], b[2]), Math.min(a[3], b[3])];
}
const isEmpty = (r) => r[0] >= r[2] || r[1] >= r[3];
const meets = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
const NOTHING = [0, 0, 0, 0];
const sameRect = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2] && a[3] === b[3];

export class Drawer {
  /**
   * `canvas`: the page's canvas; `spritesBase`: the URL of the sprites folder; `onPicture`:
   * called when a sprite finishes loading (the page then draws again); `makeCanvas(w, h)`,
   * `makeImage()` and `makeBitmap(image, w, h)` make offscreen canvases, images and rasters
   * made off the thread (the browser's unless given; makeBitmap null: every raster at once).
   */
  constructor(canvas, { spritesBase = 'assets/sprites/', onPicture = () => {}, makeCanvas = browserCanvas,
                        makeImage = browserImage, makeBitmap = browserBitmap() } = {}) {
    this.makeCanvas = makeCanvas;
    this.makeImage = makeImage;
    this.makeBitmap = makeBitmap;
    this.canvas = canvas;
    // Desynchronised: the canvas goes to the screen without a copy of the whole of it a frame,
    // which on a screen of many pixels costs more than drawing what changed.
    this.ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });
    this.spritesBase = spritesBase;
    this.onPicture = onPicture;
    this.strings = [];
    this.pictures = new Map();
    this.missing = [];
    this.texts = new Map();
    this.frame = 0;
    this.measureCtx = makeCanvas(1, 1).getContext('2d');
    this.advances = new Map();
    this.inks = new Map();
    this.fontsBase = 'fonts/scripts/';
    this.language = 'en';
    this.rtl = false;
    this.cmds = [];
    this.stoodIn = new Set();    // pictures drawn from a raster of another size this frame or before
    this.madeSince = new Set();  // ... whose right raster has been made since
    this.families = new Map();   // each text's latest picture, at whatever size
    this.textQueue = new Map();  // texts to make at their own size, by key
    this.textsMade = new Set();  // ... made since the last frame
    this.textTimer = 0;
    this.words = null;       // this frame's commands as the module's words, and the last frame's
    this.lastWords = null;
    this.moving = null;      // the commands this frame changed, by index, and for how many frames the same
    this.movingFrames = 0;
    this.layers = null;      // see makeLayers()
    this.stats = { drawn: 0, whole: 0, skipped: 0, held: 0, regionPixels: 0, layered: 0 };
  }

  /** Sprite paths that failed to load. */
  missingImages() {
    return this.missing.slice();
  }

  /** Resolves once every sprite asked for so far has loaded or failed. */
  settled() {
    return Promise.all([...this.pictures.values()].map((p) => p.settled));
  }

  /** Sprites still on their way. */
  loading() {
    let n = 0;
    for (const p of this.pictures.values()) if (p.state === 'loading') ++n;
    return n;
  }

  /** Starts fetching and decoding `paths` (those not asked for yet); resolves once each has
   *  loaded or failed. */
  load(paths) {
    return Promise.all(paths.map((path) => this.picture(path).settled));
  }

  /** Whether every one of `paths` has loaded or failed. */
  loaded(paths) {
    return paths.every((path) => this.pictures.has(path) && this.pictures.get(path).state !== 'loading');
  }

  /** Fetches `paths` (each once, those not loaded) without decoding them: they are then at
   *  hand (in the browser's caches) when a picture needs them. Resolves when all have come. */
  fetchAhead(paths) {
    this.fetched ??= new Set();
    return Promise.all(paths.filter((p) => safeSpritePath(p) && !this.pictures.has(p) && !this.fetched.has(p)).map((p) => {
      this.fetched.add(p);
      return fetch(this.spritesBase + encodeURI(p), { credentials: 'same-origin' }).then((r) => r.arrayBuffer()).catch(() => {});
    }));
  }

  /** Whether every one of `paths` has been fetched or loaded (or asked for and failed). */
  fetchedAll(paths) {
    return paths.every((p) => this.pictures.has(p) || this.fetched?.has(p));
  }

  /** Whether draw() can draw the module's current list as it stands: every picture it shows
   *  has loaded (or failed) and every large raster is made. Starts loading what is missing. */
  listReady(mod) {
    this.fetchStrings(mod);
    const cmds = this.read(mod);
    for (const c of cmds) {
      if (c.kind !== KIND_IMAGE || c.rasterW <= 0 || c.rasterH <= 0 || toByte(c.a) === 0) continue;
      const p = this.picture(this.strings[c.str] ?? '');
      if (p.state === 'loading') return false;
      if (p.state !== 'ready' || !this.makeBitmap || c.rasterW * c.rasterH <= SYNC_RASTER_PIXELS) continue;
      if (!p.has(c.rasterW, c.rasterH, 255, 255, 255)) return false;
    }
    return true;
  }

  /** The canvas lost the picture drawn last (resized, cleared): the next draw is whole. */
  forget(mod) {
    if (mod && typeof mod._dk_damage_forget === 'function') mod._dk_damage_forget();
    this.forgotten = true;
    this.dropLayers();
  }

  /**
   * Makes ready what the module's current draw list needs: its sprites loaded, its rasters and
   * texts made, a little at a time so the thread is handed back often. Resolves when draw()
   * can draw the whole list at once.
   */
  async prepare(mod) {
    this.fetchStrings(mod);
    const cmds = this.read(mod);
    await Promise.all(cmds.filter((c) => c.kind === KIND_IMAGE).map((c) => this.picture(this.strings[c.str] ?? '').settled));
    // The large rasters first, all at once: the browser makes them away from this thread
    // while the small ones and the texts are made here.
    const large = [];
    for (const c of cmds) {
      if (c.kind !== KIND_IMAGE || !this.makeBitmap || c.rasterW * c.rasterH <= SYNC_RASTER_PIXELS) continue;
      const p = this.picture(this.strings[c.str] ?? '');
      if (p.state === 'ready' && !p.plain(c.rasterW, c.rasterH)) large.push(p.whenMade(c.rasterW, c.rasterH));
    }
    let began = performance.now();
    for (const c of cmds) {
      if (c.kind === KIND_IMAGE) {
        const p = this.picture(this.strings[c.str] ?? '');
        if (p.state !== 'ready' || c.rasterW <= 0 || c.rasterH <= 0 || toByte(c.a) === 0) continue;
        p.raster(c.rasterW, c.rasterH, toByte(c.r), toByte(c.g), toByte(c.b), this.frame);
      } else if (c.kind === KIND_TEXT) {
        this.textEntry(c);
      }
      if (performance.now() - began > SLICE_MS) {
        await nextTask();
        began = performance.now();
      }
    }
    await Promise.all(large);
    // Tints of the large ones, now that they are there.
    for (const c of cmds) {
      if (c.kind !== KIND_IMAGE || c.rasterW <= 0 || c.rasterH <= 0 || toByte(c.a) === 0) continue;
      const p = this.picture(this.strings[c.str] ?? '');
      if (p.state === 'ready') p.raster(c.rasterW, c.rasterH, toByte(c.r), toByte(c.g), toByte(c.b), this.frame);
    }
  }

  /** The module's draw list as commands. */
  read(mod) {
    const count = mod._dk_draw_count();
    const base = mod._dk_draw_cmds() >>> 2;
    const u32 = mod.HEAPU32;
    const f32 = mod.HEAPF32;
    const i32 = mod.HEAP32;
    const cmds = this.cmds;
    cmds.length = count;
    for (let i = 0; i < count; ++i) {
      const at = base + i * WORDS;
      const c = cmds[i] || (cmds[i] = {});
      c.kind = u32[at];
      c.str = u32[at + 1];
      c.x = f32[at + 2];
      c.y = f32[at + 3];
      c.w = f32[at + 4];
      c.h = f32[at + 5];
      c.angle = f32[at + 6];
      c.flags = u32[at + 7];
      c.r = f32[at + 8];
      c.g = f32[at + 9];
      c.b = f32[at + 10];
      c.a = f32[at + 11];
      c.rasterW = i32[at + 12];
      c.rasterH = i32[at + 13];
      c.fontPx = i32[at + 14];
      c.wrapWidth = i32[at + 15];
    }
    return cmds;
  }

  /**
   * Draws the module's current draw list (the dk_draw_* functions): all of it, or with the
   * damage API only where it differs from the picture drawn last. False when the frame is held
   * because a large raster it needs is still being made (draw it again later).
   */
  draw(mod) {
    this.fetchStrings(mod);
    const cmds = this.read(mod);
    ++this.frame;
    this.noteChanges(mod, cmds.length);
    if (!this.rastersReady(cmds)) {
      ++this.stats.held;
      return false;
    }
    const damage = typeof mod._dk_damage_geometry === 'function';
    let rects = null;  // null: everything
    if (damage) {
      this.measureDamage(mod, cmds);
      const n = mod._dk_damage_compare();
      if (n >= 0 && !this.forgotten) {
        const flat = mod.HEAP32.subarray(mod._dk_damage_rects() >>> 2, (mod._dk_damage_rects() >>> 2) + n * 4);
        rects = [];
        for (let i = 0; i < n; ++i) rects.push([flat[i * 4], flat[i * 4 + 1], flat[i * 4 + 2], flat[i * 4 + 3]]);
        // Where a raster stood in for one that is made now: the same command, drawn again
        // (no comparison of commands would say so).
        if (this.madeSince.size || this.textsMade.size) {
          cmds.forEach((c, i) => {
            if (isEmpty(this.bounds[i])) return;
            if (c.kind === KIND_IMAGE && this.madeSince.has(this.pictures.get(this.strings[c.str]))) rects.push(this.bounds[i]);
            else if (c.kind === KIND_TEXT && this.textsMade.has(this.textKey(c)?.key)) rects.push(this.bounds[i]);
          });
        }
        if (rects.length === 0) {
          mod._dk_damage_drawn();
          ++this.stats.skipped;
          this.sweep();
          return true;
        }
      }
    }
    if (this.layers && (this.madeSince.size || this.textsMade.size) && this.layersStale(cmds)) this.dropLayers();
    for (const p of this.madeSince) this.stoodIn.delete(p);
    this.madeSince.clear();
    this.textsMade.clear();
    this.forgotten = false;
    if (rects && this.layersFit(cmds)) this.drawLayered(cmds, rects);
    else if (rects) this.drawRegions(cmds, rects);
    else this.drawAll(cmds);
    if (damage) mod._dk_damage_drawn();
    ++this.stats.drawn;
    if (!rects) ++this.stats.whole;
    this.sweep();
    return true;
  }

  /**
   * Whether every large raster the list needs is made, or can stand in meanwhile; starts
   * making those that are not. A picture seen before at another size (growing or shrinking)
   * is drawn from its nearest raster until the right one is made, then the whole picture is
   * drawn again; one never seen holds the frame.
   */
  rastersReady(cmds) {
    let ready = true;
    for (const c of cmds) {
      if (c.kind !== KIND_IMAGE || c.rasterW <= 0 || c.rasterH <= 0 || toByte(c.a) === 0) continue;
      if (!this.makeBitmap || c.rasterW * c.rasterH <= SYNC_RASTER_PIXELS) continue;  // made as it is drawn
      const p = this.picture(this.strings[c.str] ?? '');
      if (p.state !== 'ready' || p.has(c.rasterW, c.rasterH, toByte(c.r), toByte(c.g), toByte(c.b))) continue;
      if (p.plain(c.rasterW, c.rasterH)) continue;
      const white = toByte(c.r) === 255 && toByte(c.g) === 255 && toByte(c.b) === 255;
      if (!white || !p.nearest(c.rasterW, c.rasterH)) ready = false;
      p.whenMade(c.rasterW, c.rasterH).then(() => {
        if (this.stoodIn.has(p)) this.madeSince.add(p);
        this.onPicture();
      });
    }
    return ready;
  }

  drawAll(cmds) {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    let clipped = false;
    for (const c of cmds) {
      switch (c.kind) {
        case KIND_FILL:
          this.fill(c);
          break;
        case KIND_IMAGE:
          this.image(c);
          break;
        case KIND_TEXT:
          this.text(c);
          break;
        case KIND_CLIP:
          if (clipped) ctx.restore();
          ctx.save();
          ctx.beginPath();
          // Whole pixels, cut towards zero, as the desktop's clip rectangle.
          ctx.rect(Math.trunc(c.x), Math.trunc(c.y), Math.trunc(c.w), Math.trunc(c.h));
          ctx.clip();
          clipped = true;
          break;
        case KIND_CLIP_OFF:
          if (clipped) ctx.restore();
          clipped = false;
          break;
        default:
          break;
      }
    }
    if (clipped) ctx.restore();
  }

  /** Each region drawn again from the list's first command up, clipped to the region; only
   *  the commands that touch it are drawn. */
  drawRegions(cmds, rects) {
    const ctx = this.ctx;
    startRegions(ctx);
    for (const r of rects) {
      this.stats.regionPixels += (r[2] - r[0]) * (r[3] - r[1]);
      clipTo(ctx, r);
      this.drawIn(ctx, cmds, r, 0, cmds.length);
      ctx.restore();
    }
  }

  /** Commands [from, to) that touch region `r`, each under its own clip, drawn on `ctx`
   *  (already clipped to `r`). */
  drawIn(ctx, cmds, r, from, to) {
    const own = this.ctx;
    this.ctx = ctx;  // fill(), image() and text() draw on this.ctx
    const W = this.canvas.width;
    const H = this.canvas.height;
    for (let i = from; i < to; ++i) {
      const b = this.bounds[i];
      if (isEmpty(b) || !meets(b, r)) continue;
      const clip = this.clips[i];
      const clipped = clip[0] > 0 || clip[1] > 0 || clip[2] < W || clip[3] < H;
      if (clipped) clipTo(ctx, clip);
      const c = cmds[i];
      if (c.kind === KIND_FILL) this.fill(c);
      else if (c.kind === KIND_IMAGE) this.image(c);
      else if (c.kind === KIND_TEXT) this.text(c);
      if (clipped) ctx.restore();
    }
    this.ctx = own;
  }

  /** Keeps this frame's commands as the module's words and finds those that differ from the
   *  last frame's at the same places (none when the count changed, or too many to layer). */
  noteChanges(mod, count) {
    const n = count * WORDS;
    [this.words, this.lastWords] = [this.lastWords, this.words];
    if (!this.words || this.words.length < n) this.words = new Uint32Array(Math.max(n, 1024));
    this.words.set(mod.HEAPU32.subarray(mod._dk_draw_cmds() >>> 2, (mod._dk_draw_cmds() >>> 2) + n));
    const before = this.lastCount;
    this.lastCount = count;
    let moving = null;
    if (before === count && this.lastWords) {
      moving = [];
      for (let i = 0; i < count && moving; ++i) {
        for (let k = i * WORDS; k < (i + 1) * WORDS; ++k) {
          if (this.words[k] !== this.lastWords[k]) {
            moving.push(i);
            if (moving.length > LAYER_MAX_MOVING) moving = null;
            break;
          }
        }
      }
      if (moving && moving.length === 0) moving = null;
    }
    const same = moving && this.moving && moving.length === this.moving.length && moving.every((v, i) => v === this.moving[i]);
    this.movingFrames = same ? this.movingFrames + 1 : moving ? 1 : 0;
    this.moving = moving;
  }

  /**
   * Whether the layers can draw this frame's regions: every command but their moving ones is
   * one they were made of (the same words, touching the same pixels). Makes them when the same
   * commands have kept changing and the layers there are do not fit.
   */
  layersFit(cmds) {
    const L = this.layers;
    const fits = L && L.count === cmds.length && L.w === this.canvas.width && L.h === this.canvas.height
      && this.stillSame(L, cmds.length);
    if (fits) return true;
    if (!this.moving || this.movingFrames < LAYER_AFTER_FRAMES || !this.makeCanvas) return false;
    this.makeLayers(this.moving, cmds.length);
    return true;
  }

  stillSame(L, count) {
    for (let i = 0; i < count; ++i) {
      if (L.isMoving[i]) continue;
      if (!sameRect(L.bounds[i], this.bounds[i]) || !sameRect(L.clips[i], this.clips[i])) return false;
      for (let k = i * WORDS; k < (i + 1) * WORDS; ++k) if (L.words[k] !== this.words[k]) return false;
    }
    return true;
  }

  /** The layers around the moving commands: the still ones before the first drawn on black,
   *  those between two moving ones and those after the last each on nothing, every layer a
   *  canvas of the box of the regions drawn (made when a region first needs it). */
  makeLayers(moving, count) {
    const isMoving = new Array(count).fill(false);
    for (const i of moving) isMoving[i] = true;
    const runs = [];  // [from, to) of the still commands, one before each moving one and one after the last
    let from = 0;
    for (const i of moving) {
      runs.push([from, i]);
      from = i + 1;
    }
    runs.push([from, count]);
    this.layers = {
      moving, isMoving, runs, count, w: this.canvas.width, h: this.canvas.height,
      words: this.words.slice(0, count * WORDS),
      bounds: this.bounds.slice(),
      clips: this.clips.slice(),
      box: null, canvases: [],
    };
  }

  /** Whether a still command of the layers was drawn from a stand-in whose own raster or text
   *  has been made since: the layers show the stand-in. */
  layersStale(cmds) {
    const L = this.layers;
    for (let i = 0; i < cmds.length && i < L.count; ++i) {
      if (L.isMoving[i]) continue;
      const c = cmds[i];
      if (c.kind === KIND_IMAGE && this.madeSince.has(this.pictures.get(this.strings[c.str]))) return true;
      if (c.kind === KIND_TEXT && this.textsMade.size && this.textsMade.has(this.textKey(c)?.key)) return true;
    }
    return false;
  }

  dropLayers() {
    this.layers = null;
  }

  /** Each region: the first layer, the first moving command, the next layer, and so on. The
   *  same pixels as drawing every command there, to the rounding of a blend per layer. */
  drawLayered(cmds, rects) {
    const L = this.layers;
    let box = L.box;
    for (const r of rects) box = box ? [Math.min(box[0], r[0]), Math.min(box[1], r[1]), Math.max(box[2], r[2]), Math.max(box[3], r[3])] : r;
    if (!L.box || !sameRect(box, L.box)) {
      if ((box[2] - box[0]) * (box[3] - box[1]) > LAYER_MAX_SHARE * L.w * L.h) {
        this.dropLayers();
        this.drawRegions(cmds, rects);
        return;
      }
      this.fillLayers(cmds, box);
    }
    const ctx = this.ctx;
    startRegions(ctx);
    const [bx, by] = L.box;
    for (const r of rects) {
      this.stats.regionPixels += (r[2] - r[0]) * (r[3] - r[1]);
      const [x, y, w, h] = [r[0], r[1], r[2] - r[0], r[3] - r[1]];
      clipTo(ctx, r);
      L.runs.forEach((run, k) => {
        const layer = L.canvases[k];
        if (layer) {
          ctx.globalAlpha = 1;
          ctx.drawImage(layer, x - bx, y - by, w, h, x, y, w, h);
        }
        if (k < L.moving.length) this.drawIn(ctx, cmds, r, L.moving[k], L.moving[k] + 1);
      });
      ctx.restore();
    }
    ++this.stats.layered;
  }

  /** Makes the layers for the box `box` of the canvas (none for a run that shows nothing
   *  there, but the first: the black under everything). */
  fillLayers(cmds, box) {
    const L = this.layers;
    const [w, h] = [box[2] - box[0], box[3] - box[1]];
    L.box = box;
    L.canvases = L.runs.map(([from, to], k) => {
      let shows = k === 0;
      for (let i = from; i < to && !shows; ++i) shows = !isEmpty(this.bounds[i]) && meets(this.bounds[i], box);
      if (!shows) return null;
      const layer = this.makeCanvas(w, h);
      // Kept in memory, like the page's own canvas: copied from every frame, so a copy from
      // the graphics card's memory would cost more than it saves.
      const ctx = layer.getContext('2d', { willReadFrequently: true });
      startRegions(ctx);
      ctx.setTransform(1, 0, 0, 1, -box[0], -box[1]);  // the canvas's own places
      if (k === 0) {
        ctx.fillStyle = '#000';
        ctx.fillRect(box[0], box[1], w, h);
      }
      clipTo(ctx, box);
      this.drawIn(ctx, cmds, box, from, to);
      ctx.restore();
      return layer;
    });
  }

  /**
   * What each command may touch, under which clip, and what it covers whatever was under it,
   * written into the module for the damage comparison (and kept for drawRegions()).
   */
  measureDamage(mod, cmds) {
    const W = this.canvas.width;
    const H = this.canvas.height;
    const output = [0, 0, W, H];
    const at = mod._dk_damage_geometry(cmds.length) >>> 2;
    const g = mod.HEAP32;  // after the call: memory may grow
    this.bounds = [];
    this.clips = [];
    let clip = output;
    for (let i = 0; i < cmds.length; ++i) {
      const c = cmds[i];
      let b = NOTHING;
      let opaque = NOTHING;
      if (c.kind === KIND_CLIP) {
        const x = Math.trunc(c.x), y = Math.trunc(c.y);
        clip = cut([x, y, x + Math.trunc(c.w), y + Math.trunc(c.h)], output);
      } else if (c.kind === KIND_CLIP_OFF) {
        clip = output;
      } else if (c.kind === KIND_FILL) {
        const x = Math.trunc(c.x), y = Math.trunc(c.y);
        b = cut([x, y, x + Math.max(1, Math.trunc(c.w)), y + Math.max(1, Math.trunc(c.h))], clip);
        if (toByte(c.a) === 255) opaque = b;
      } else if (c.kind === KIND_IMAGE) {
        b = cut(this.imageBounds(c), clip);
        opaque = this.imageCover(c, b);
      } else if (c.kind === KIND_TEXT) {
        b = cut(this.textBounds(c), clip);
      }
      this.bounds.push(b);
      this.clips.push(clip);
      const o = at + i * DAMAGE_INTS;
      g[o] = b[0]; g[o + 1] = b[1]; g[o + 2] = b[2]; g[o + 3] = b[3];
      g[o + 4] = clip[0]; g[o + 5] = clip[1]; g[o + 6] = clip[2]; g[o + 7] = clip[3];
      g[o + 8] = opaque[0]; g[o + 9] = opaque[1]; g[o + 10] = opaque[2]; g[o + 11] = opaque[3];
    }
  }

  /** Where an image command's pixels may land, as image() places it. */
  imageBounds(c) {
    if (toByte(c.a) === 0 || c.rasterW <= 0 || c.rasterH <= 0) return NOTHING;
    const p = this.picture(this.strings[c.str] ?? '');
    if (p.state !== 'ready') return NOTHING;
    const place = this.place(c);
    if (place.plain) return [place.x, place.y, place.x + place.pw, place.y + place.ph];
    // Turned, flipped or stretched: its box turned about the centre, and a pixel more for the
    // smoothing of its edges.
    const a = (c.angle * Math.PI) / 180;
    const cos = Math.abs(Math.cos(a));
    const sin = Math.abs(Math.sin(a));
    const hx = (place.w * cos + place.h * sin) / 2;
    const hy = (place.w * sin + place.h * cos) / 2;
    const cx = place.left + place.w / 2;
    const cy = place.top + place.h / 2;
    return [Math.floor(cx - hx) - 1, Math.floor(cy - hy) - 1, Math.ceil(cx + hx) + 1, Math.ceil(cy + hy) + 1];
  }

  /** What an image command sets whatever was under it: the solid middle of an untinted,
   *  unturned picture copied 1:1 at full opacity. */
  imageCover(c, bounds) {
    if (toByte(c.a) !== 255 || toByte(c.r) !== 255 || toByte(c.g) !== 255 || toByte(c.b) !== 255 || isEmpty(bounds)) return NOTHING;
    const place = this.place(c);
    if (!place.plain || place.pw !== c.rasterW || place.ph !== c.rasterH) return NOTHING;
    const p = this.pictures.get(this.strings[c.str]);
    const s = p && p.state === 'ready' ? p.solid(c.rasterW, c.rasterH) : null;
    if (!s || isEmpty(s)) return NOTHING;
    return cut([place.x + s[0], place.y + s[1], place.x + s[2], place.y + s[3]], bounds);
  }

  textBounds(c) {
    const t = this.textPlace(c);
    if (!t) return NOTHING;
    return [Math.floor(t.left), Math.floor(t.top), Math.ceil(t.left + t.w), Math.ceil(t.top + t.h)];
  }

  fetchStrings(mod) {
    const n = mod._dk_string_count();
    while (this.strings.length < n) this.strings.push(mod.UTF8ToString(mod._dk_string(this.strings.length)));
  }

  fill(c) {
    const ctx = this.ctx;
    ctx.globalAlpha = 1;
    ctx.fillStyle = `rgba(${toByte(c.r)},${toByte(c.g)},${toByte(c.b)},${toByte(c.a) / 255})`;
    // Whole pixels, cut towards zero, as the desktop's fill.
    ctx.fillRect(Math.trunc(c.x), Math.trunc(c.y), Math.max(1, Math.trunc(c.w)), Math.max(1, Math.trunc(c.h)));
  }

  picture(path) {
    let p = this.pictures.get(path);
    if (!p) {
      if (!safeSpritePath(path)) {
        p = { state: 'failed', settled: Promise.resolve(), sweep() {}, has: () => false };
        this.missing.push(path);
      } else {
        p = new Picture(this.spritesBase + encodeURI(path), (done) => {
          if (done.state === 'failed') {
            this.missing.push(path);
            console.warn(`Drink Kitchen: sprite not found: ${path}`);
          }
          this.onPicture();
        }, this);
      }
      this.pictures.set(path, p);
    }
    return p;
  }

  /** Where an image command goes: snapped to its raster size on whole pixels, or exactly. */
  place(c) {
    let { w, h } = c;
    let left;
    let top;
    if (!(c.flags & UNSNAPPED) && Math.abs(c.rasterW - w) <= SNAP_SLACK && Math.abs(c.rasterH - h) <= SNAP_SLACK) {
      w = c.rasterW;
      h = c.rasterH;
      left = roundAway(c.x - w / 2);
      top = roundAway(c.y - h / 2);
    } else {
      left = c.x - w / 2;
      top = c.y - h / 2;
    }
    const flipX = (c.flags & FLIP_X) !== 0;
    const flipY = (c.flags & FLIP_Y) !== 0;
    const plain = Math.abs(c.angle) < 0.01 && !flipX && !flipY;
    // A plain copy lands on whole pixels, cut towards zero, as the desktop's copy does.
    return { left, top, w, h, flipX, flipY, plain, x: Math.trunc(left), y: Math.trunc(top), pw: Math.trunc(w), ph: Math.trunc(h) };
  }

  image(c) {
    const alpha = toByte(c.a);
    if (alpha === 0 || c.rasterW <= 0 || c.rasterH <= 0) return;
    const p = this.picture(this.strings[c.str] ?? '');
    if (p.state !== 'ready') return;
    let raster = p.raster(c.rasterW, c.rasterH, toByte(c.r), toByte(c.g), toByte(c.b), this.frame);
    if (!raster) {
      raster = p.nearest(c.rasterW, c.rasterH);
      if (!raster) return;
      this.stoodIn.add(p);
    }
    const place = this.place(c);
    const ctx = this.ctx;
    ctx.globalAlpha = alpha / 255;
    if (place.plain) {
      ctx.drawImage(raster, place.x, place.y, place.pw, place.ph);
    } else {
      // Turned about its centre, flipped in its own frame first.
      const { left, top, w, h } = place;
      ctx.save();
      ctx.translate(left + w / 2, top + h / 2);
      ctx.rotate((c.angle * Math.PI) / 180);
      ctx.scale(place.flipX ? -1 : 1, place.flipY ? -1 : 1);
      // Turned at its own size, as the desktop turns it: a bilinear mix of the four nearest
      // pixels (a finer filter costs several times as much on a large turning picture).
      if (Math.abs(w - raster.width) <= SNAP_SLACK && Math.abs(h - raster.height) <= SNAP_SLACK) ctx.imageSmoothingQuality = 'low';
      ctx.drawImage(raster, -w / 2, -h / 2, w, h);
      ctx.restore();
    }
    ctx.globalAlpha = 1;
  }

  /**
   * The language the texts are in: its right-to-left reading and the fonts of its script,
   * fetched now (resolved once they are loaded, or failed: the browser's own font then).
   */
  useLanguage(language) {
    this.language = String(language || 'en');
    this.rtl = languageReadsRightToLeft(this.language);
    if (typeof FontFace !== 'function' || typeof document === 'undefined' || !document.fonts) return Promise.resolve();
    const loads = [];
    for (const face of facesOfLanguage(this.language)) {
      for (const [weight, name] of [['400', 'Regular'], ['700', 'Bold']]) {
        const f = new FontFace(`DK ${face}`, `url(${this.fontsBase}${face}-${name}.woff2)`, { weight, style: 'normal' });
        document.fonts.add(f);
        loads.push(f.load());
      }
    }
    // Vietnamese's letters are a face of DejaVu Sans of their own (index.html's unicode-range).
    if (this.language.startsWith('vi')) loads.push(document.fonts.load('400 16px "DejaVu Sans"', 'ạ'), document.fonts.load('700 16px "DejaVu Sans"', 'ạ'));
    return Promise.all(loads).then(() => {}, (e) => console.warn(`Drink Kitchen: a font did not load: ${e?.message || e}`));
  }

  /** A text command's picture of its box, made once (null for text that shows nothing). */
  /** What a text command's picture is made from: its cache key, the same text at any size
   *  (its family), font and colour; null for text that shows nothing. */
  textKey(c) {
    const alpha = toByte(c.a);
    const text = this.strings[c.str] ?? '';
    if (alpha === 0 || text.length === 0 || c.fontPx <= 0) return null;
    const px = Math.min(c.fontPx, MAX_FONT_PX);
    const bold = (c.flags & BOLD) !== 0;
    const font = `${bold ? 700 : 400} ${px}px "DejaVu Sans"`;
    const colour = `${toByte(c.r)},${toByte(c.g)},${toByte(c.b)}`;
    // A text in a script of its own is laid out in its language's way (its key says which).
    const scripts = needsScriptFonts(text);
    const lang = scripts ? `${this.language}|` : '';
    return { key: `${lang}${font}|${c.wrapWidth}|${colour}|${text}`, family: `${lang}${bold}|${colour}|${text}`, font, px, bold, text, colour, scripts };
  }

  /** A text command's picture of its box, made once (null for text that shows nothing). */
  textEntry(c) {
    const k = this.textKey(c);
    if (!k) return null;
    // Like the desktop's text cache: the text made once as a picture of its box, then placed.
    let entry = this.texts.get(k.key);
    if (!entry) {
      const colour = `rgb(${k.colour})`;
      let shape;
      let canvas;
      if (k.scripts) {
        shape = this.shapeScripts(k.text, k.bold, k.px, c.wrapWidth);
        canvas = this.renderScripts(shape, k.px, c.wrapWidth, colour);
      } else {
        shape = shapeText(k.text, c.wrapWidth, (s) => this.measure(k.font, s));
        canvas = this.renderText(shape, k.font, k.px, c.wrapWidth, colour);
      }
      entry = { shape, canvas, used: 0, px: k.px };
      this.texts.set(k.key, entry);
      this.families.set(k.family, entry);
    }
    entry.used = this.frame;
    return entry;
  }

  /**
   * How a frame draws a text command: its own picture, or, for a text growing or shrinking
   * (a panel popping in), the picture of the same text at the size it had, stretched, while
   * its own is made in a task of its own. {entry, left, top, w, h, standIn}; null: nothing.
   */
  textPlace(c) {
    const k = this.textKey(c);
    if (!k) return null;
    let entry = this.texts.get(k.key);
    const other = entry ? null : this.families.get(k.family);
    if (other && other.canvas) {
      this.later(k.key, c);
      const s = k.px / other.px;
      const w = other.canvas.width * s;
      const h = other.canvas.height * s;
      return { entry: other, left: roundAway(c.x - w / 2), top: roundAway(c.y - h / 2), w, h, standIn: true };
    }
    entry = this.textEntry(c);
    if (!entry || !entry.canvas) return null;
    entry.used = this.frame;
    const l = placeText(entry.shape, c.x, c.y, k.px, c.wrapWidth);
    return { entry, left: l.boxLeft, top: l.boxTop, w: entry.canvas.width, h: entry.canvas.height, standIn: false };
  }

  /** Makes the text of `c` at its own size in a task of its own; the page then draws again. */
  later(key, c) {
    this.textQueue.set(key, { ...c });
    if (this.textTimer) return;
    this.textTimer = setTimeout(() => {
      this.textTimer = 0;
      const [first] = this.textQueue;
      if (!first) return;
      this.textQueue.delete(first[0]);
      if (!this.texts.has(first[0])) this.textEntry(first[1]);
      this.textsMade.add(first[0]);
      if (this.textQueue.size) this.later(...this.textQueue.entries().next().value);
      this.onPicture();
    }, 0);
  }

  text(c) {
    const t = this.textPlace(c);
    if (!t) return;
    this.ctx.globalAlpha = toByte(c.a) / 255;
    if (t.standIn) this.ctx.drawImage(t.entry.canvas, t.left, t.top, t.w, t.h);
    else this.ctx.drawImage(t.entry.canvas, t.left, t.top);
    this.ctx.globalAlpha = 1;
  }

  /** The font of one run of a script text. */
  runFont(run, bold, px) {
    const family = run.script === COMMON ? '"DejaVu Sans"' : `"DK ${faceOf(run.script, this.language)}"`;
    return `${bold ? 700 : 400} ${px}px ${family}`;
  }

  /** A script text's lines (their runs, left to right) and widths, cut as the desktop cuts them. */
  shapeScripts(text, bold, px, wrap) {
    const cs = codePoints(text);
    const runWidth = (run) => {
      this.measureCtx.font = this.runFont(run, bold, px);
      this.measureCtx.direction = run.rtl ? 'rtl' : 'ltr';
      return Math.round(this.measureCtx.measureText(String.fromCodePoint(...cs.slice(run.begin, run.end))).width);
    };
    const runsOf = (b, e) => visualRuns(cs, b, e, this.rtl);
    const width = (b, e) => runsOf(b, e).reduce((w, run) => w + runWidth(run), 0);
    const lines = scriptLines(cs, wrap, width).map((l) => ({
      runs: runsOf(l.begin, l.end).map((run) => ({ ...run, text: String.fromCodePoint(...cs.slice(run.begin, run.end)),
        font: this.runFont(run, bold, px), width: runWidth(run) })),
    }));
    return { lines, widths: lines.map((l) => l.runs.reduce((w, run) => w + run.width, 0)) };
  }

  /** A script text's box: each run drawn by the browser in its font and direction, on DejaVu Sans's baselines. */
  renderScripts(shape, px, wrap, colour) {
    const l = placeText(shape, 0, 0, px, wrap);
    const w = wrap > 0 ? wrap : shape.widths[0];
    const h = l.lineSkip * shape.lines.length;
    if (!(w > 0) || h <= 0) return null;
    const canvas = this.makeCanvas(w, h);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = colour;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    l.lines.forEach((line, i) => {
      const baseline = l.ascent + i * l.lineSkip;
      let x = line.left - l.boxLeft;
      for (const run of line.text.runs) {
        ctx.font = run.font;
        ctx.direction = run.rtl ? 'rtl' : 'ltr';
        ctx.fillText(run.text, x, baseline);
        x += run.width;
      }
    });
    return canvas;
  }

  /** The text's box with its glyphs, each at the desktop's pen position (whole-pixel advances, no kerning). */
  renderText(shape, font, px, wrap, colour) {
    const l = placeText(shape, 0, 0, px, wrap);
    const w = wrap > 0 ? wrap : shape.widths[0];
    const h = l.lineSkip * shape.lines.length;
    if (w <= 0 || h <= 0) return null;
    const canvas = this.makeCanvas(w, h);
    const ctx = canvas.getContext('2d');
    ctx.font = font;
    ctx.fillStyle = colour;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    l.lines.forEach((line, i) => {
      const baseline = l.ascent + i * l.lineSkip;
      const chars = Array.from(line.text);
      const left = line.left - l.boxLeft + (chars.length ? this.inkLeft(font, chars[0]) : 0);
      let x = 0;
      for (const ch of chars) {
        if (ch !== ' ' && ch !== '\t') ctx.fillText(ch, left + x, baseline);
        x += Math.round(this.advance(font, ch));
      }
    });
    return canvas;
  }

  /**
   * A string's width in whole pixels as the desktop's text engine finds it: each glyph's
   * advance rounded to whole pixels (its hinted advance; no kerning), widened where the last
   * glyph's ink reaches past its advance and the first glyph's left of the pen.
   */
  measure(font, s) {
    if (s.length === 0) return 0;
    const chars = Array.from(s);
    let x = 0;
    for (const ch of chars) x += Math.round(this.advance(font, ch));
    const last = chars[chars.length - 1];
    const ink = x - Math.round(this.advance(font, last)) + this.ink(font, last).right;
    return Math.ceil(Math.max(x, ink)) + this.inkLeft(font, chars[0]);
  }

  /** How far the first glyph's ink reaches left of the pen, in whole pixels (0 for most). */
  inkLeft(font, ch) {
    return Math.max(0, Math.ceil(this.ink(font, ch).left - 1e-6));
  }

  ink(font, ch) {
    const key = `${font}|${ch}`;
    let e = this.inks.get(key);
    if (!e) {
      this.measureCtx.font = font;
      const m = this.measureCtx.measureText(ch);
      e = { left: m.actualBoundingBoxLeft ?? 0, right: m.actualBoundingBoxRight ?? 0 };
      this.inks.set(key, e);
    }
    return e;
  }

  advance(font, ch) {
    const key = `${font}|${ch}`;
    let a = this.advances.get(key);
    if (a === undefined) {
      this.measureCtx.font = font;
      a = this.measureCtx.measureText(ch).width;
      this.advances.set(key, a);
    }
    return a;
  }

  sweep() {
    if (this.frame % CACHE_IDLE_FRAMES !== 0) return;
    let rasters = 0;
    for (const p of this.pictures.values()) rasters += p.rasters ? p.rasters.size : 0;
    if (rasters >= CACHE_SWEEP_SIZE) for (const p of this.pictures.values()) p.sweep(this.frame);
    if (this.texts.size >= CACHE_SWEEP_SIZE) {
      for (const [key, entry] of this.texts) if (this.frame - entry.used > CACHE_IDLE_FRAMES) this.texts.delete(key);
    }
  }
}
