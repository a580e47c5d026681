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

class Picture {
  constructor(url, onSettled, { makeCanvas, makeImage }) {
    this.state = 'loading';
    this.rasters = new Map();
    this.makeCanvas = makeCanvas;
    this.image = makeImage();
    this.settled = new Promise((resolve) => {
      this.image.onload = () => {
        this.state = 'ready';
        onSettled(this);
        resolve();
      };
      this.image.onerror = () => {
        this.state = 'failed';
        onSettled(this);
        resolve();
      };
    });
    this.image.src = url;
  }

  /** The picture at w x h pixels tinted r, g, b (bytes), made on first use. */
  raster(w, h, r, g, b, frame) {
    const key = `${w}x${h}|${r},${g},${b}`;
    let entry = this.rasters.get(key);
    if (!entry) {
      entry = { canvas: this.make(w, h, r, g, b), used: frame };
      this.rasters.set(key, entry);
    }
    entry.used = frame;
    return entry.canvas;
  }

  make(w, h, r, g, b) {
    const plainKey = `${w}x${h}|255,255,255`;
    const plain = this.rasters.get(plainKey)?.canvas;
    const c = this.makeCanvas(w, h);
    const ctx = c.getContext('2d');
    if (plain) ctx.drawImage(plain, 0, 0);
    else ctx.drawImage(this.image, 0, 0, w, h);
    if (r === 255 && g === 255 && b === 255) return c;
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
    for (const [key, entry] of this.rasters) if (frame - entry.used > CACHE_IDLE_FRAMES) this.rasters.delete(key);
  }
}

export class Drawer {
  /**
   * `canvas`: the page's canvas; `spritesBase`: the URL of the sprites folder; `onPicture`:
   * called when a sprite finishes loading (the page then draws again); `makeCanvas(w, h)` and
   * `makeImage()` make offscreen canvases and images (the browser's unless given).
   */
  constructor(canvas, { spritesBase = 'assets/sprites/', onPicture = () => {}, makeCanvas = browserCanvas,
                        makeImage = browserImage } = {}) {
    this.makeCanvas = makeCanvas;
    this.makeImage = makeImage;
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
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

  /** Draws the module's current draw list (the dk_draw_* functions). */
  draw(mod) {
    this.fetchStrings(mod);
    const count = mod._dk_draw_count();
    const base = mod._dk_draw_cmds() >>> 2;
    const u32 = mod.HEAPU32;
    const f32 = mod.HEAPF32;
    const i32 = mod.HEAP32;
    const ctx = this.ctx;
    ++this.frame;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
    let clipped = false;
    for (let i = 0; i < count; ++i) {
      const at = base + i * WORDS;
      const c = {
        kind: u32[at],
        str: u32[at + 1],
        x: f32[at + 2],
        y: f32[at + 3],
        w: f32[at + 4],
        h: f32[at + 5],
        angle: f32[at + 6],
        flags: u32[at + 7],
        r: f32[at + 8],
        g: f32[at + 9],
        b: f32[at + 10],
        a: f32[at + 11],
        rasterW: i32[at + 12],
        rasterH: i32[at + 13],
        fontPx: i32[at + 14],
        wrapWidth: i32[at + 15],
      };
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
    this.sweep();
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
        p = { state: 'failed', settled: Promise.resolve(), sweep() {} };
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

  image(c) {
    const alpha = toByte(c.a);
    if (alpha === 0 || c.rasterW <= 0 || c.rasterH <= 0) return;
    const p = this.picture(this.strings[c.str] ?? '');
    if (p.state !== 'ready') return;
    const raster = p.raster(c.rasterW, c.rasterH, toByte(c.r), toByte(c.g), toByte(c.b), this.frame);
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
    const ctx = this.ctx;
    ctx.globalAlpha = alpha / 255;
    const flipX = (c.flags & FLIP_X) !== 0;
    const flipY = (c.flags & FLIP_Y) !== 0;
    if (Math.abs(c.angle) < 0.01 && !flipX && !flipY) {
      // A plain copy lands on whole pixels, cut towards zero, as the desktop's copy does.
      ctx.drawImage(raster, Math.trunc(left), Math.trunc(top), Math.trunc(w), Math.trunc(h));
    } else {
      // Turned about its centre, flipped in its own frame first.
      ctx.save();
      ctx.translate(left + w / 2, top + h / 2);
      ctx.rotate((c.angle * Math.PI) / 180);
      ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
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

  text(c) {
    const alpha = toByte(c.a);
    const text = this.strings[c.str] ?? '';
    if (alpha === 0 || text.length === 0 || c.fontPx <= 0) return;
    const px = Math.min(c.fontPx, MAX_FONT_PX);
    const bold = (c.flags & BOLD) !== 0;
    const font = `${bold ? 700 : 400} ${px}px "DejaVu Sans"`;
    const r = toByte(c.r);
    const g = toByte(c.g);
    const b = toByte(c.b);
    const scripts = needsScriptFonts(text);
    // Like the desktop's text cache: the text made once as a picture of its box, then placed.
    const key = `${scripts ? `${this.language}|` : ''}${font}|${c.wrapWidth}|${r},${g},${b}|${text}`;
    let entry = this.texts.get(key);
    if (!entry) {
      const colour = `rgb(${r},${g},${b})`;
      if (scripts) {
        const shape = this.shapeScripts(text, bold, px, c.wrapWidth);
        entry = { shape, canvas: this.renderScripts(shape, px, c.wrapWidth, colour), used: 0 };
      } else {
        const shape = shapeText(text, c.wrapWidth, (s) => this.measure(font, s));
        entry = { shape, canvas: this.renderText(shape, font, px, c.wrapWidth, colour), used: 0 };
      }
      this.texts.set(key, entry);
    }
    entry.used = this.frame;
    if (!entry.canvas) return;
    const l = placeText(entry.shape, c.x, c.y, px, c.wrapWidth);
    this.ctx.globalAlpha = alpha / 255;
    this.ctx.drawImage(entry.canvas, l.boxLeft, l.boxTop);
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
