// SPDX-License-Identifier: GPL-3.0-or-later
// web/app/draw.js and input.js under node, on stand-ins for the module and the canvas: the
// desktop's text rule (wrapping, placing, metrics), the draw list read word by word into the
// canvas calls the desktop's drawer makes (whole-pixel copies and fills, the snap to the raster
// size, turns and flips, clips, tints, transparent commands), sprites that cannot load, and the
// game's key codes.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const app = (f) => pathToFileURL(path.join(here, '..', '..', 'web', 'app', f)).href;
const { Drawer, fontMetrics, placeText, roundAway, solidMiddle, toByte, wrapLines } = await import(app('draw.js'));
const { gameKeyCode } = await import(app('input.js'));

/** Every character 10 px wide. */
const mono = (s) => Array.from(s).length * 10;

test('lines are cut by the desktop rule', () => {
  const cases = [
    ['hello world', 200, ['hello world']],
    ['hello world', 60, ['hello ', 'world']],        // the space stays at the end of its line
    ['hello world', 110, ['hello world']],           // exactly as wide as the wrap fits
    ['hello world', 100, ['hello ', 'world']],
    ['hello  world', 70, ['hello  ', 'world']],      // after the last break of the run
    ['abcdefghij', 35, ['abc', 'def', 'ghi', 'j']],  // no break: the word is cut
    ['ab cd', 20, ['ab', ' ', 'cd']],                // the run ends before a space: it starts the next line
    ['ab\ncd', 100, ['ab', 'cd']],                   // a newline ends the line and is dropped
    ['ab\r\ncd', 100, ['ab', '', 'cd']],
    ['one two three', 5, ['o', 'n', 'e', ' ', 't', 'w', 'o', ' ', 't', 'h', 'r', 'e', 'e']],  // at least one a line
    ['\u{1F600}\u{1F600}', 10, ['\u{1F600}', '\u{1F600}']],  // a character beyond 16 bits is one
    ['', 100, []],
  ];
  for (const [text, wrap, lines] of cases) assert.deepEqual(wrapLines(text, wrap, mono), lines, JSON.stringify([text, wrap]));
});

test('text boxes are placed as the desktop places them', () => {
  assert.deepEqual(fontMetrics(24), { height: 28, ascent: 23 });  // what SDL_ttf says of DejaVu Sans
  assert.deepEqual(fontMetrics(72), { height: 84, ascent: 67 });
  const one = placeText({ lines: ['abc'], widths: [31] }, -10, 50.5, 24, 0);
  assert.equal(one.boxLeft, -26, 'half a pixel rounds away from zero');
  assert.equal(one.boxTop, 37);
  assert.deepEqual(one.lines, [{ text: 'abc', left: -26 }]);
  const wrapped = placeText({ lines: ['hello ', 'world'], widths: [61, 51] }, 200, 100, 24, 120);
  assert.equal(wrapped.boxLeft, 140);
  assert.equal(wrapped.boxTop, 100 - 28);
  assert.deepEqual(wrapped.lines.map((l) => l.left), [140 + 60 - 30, 140 + 60 - 25]);
  assert.equal(wrapped.lineSkip, 28);
});

test('numbers round as the desktop rounds them', () => {
  for (const [v, r] of [[2.5, 3], [-2.5, -3], [2.4, 2], [-2.4, -2], [0, 0], [-0.5, -1]]) assert.equal(roundAway(v), r, String(v));
  for (const [v, b] of [[0, 0], [1, 255], [0.5, 128], [-1, 0], [2, 255], [0.002, 1], [0.0019, 0], [NaN, 0]])
    assert.equal(toByte(v), b, String(v));
});

test('keys are the game\'s codes', () => {
  const cases = [['Escape', 27], ['ArrowUp', 273], ['ArrowDown', 274], ['ArrowRight', 275], ['ArrowLeft', 276],
                 ['a', 97], ['A', 97], ['1', 49], [' ', 32], ['Enter', 13], ['Shift', null], ['F5', null], ['é', null]];
  for (const [key, code] of cases) assert.equal(gameKeyCode(key), code, key);
});

/** A canvas 2D context that writes down what is done to it. */
function recordingContext(log, pixels) {
  const ctx = {
    log,
    set fillStyle(v) { log.push(['fillStyle', v]); },
    set globalAlpha(v) { log.push(['globalAlpha', v]); },
    set font(v) { log.push(['font', v]); },
    measureText: (s) => ({ width: mono(s), actualBoundingBoxLeft: 0, actualBoundingBoxRight: mono(s) - 1 }),
    getImageData: (x, y, w, h) => ({ data: Uint8ClampedArray.from(pixels ?? new Array(w * h * 4).fill(255)) }),
    putImageData: (d) => log.push(['putImageData', Array.from(d.data)]),
  };
  for (const name of ['fillRect', 'drawImage', 'save', 'restore', 'beginPath', 'rect', 'clip', 'translate', 'rotate', 'scale',
                      'setTransform', 'fillText', 'clearRect'])
    ctx[name] = (...args) => log.push([name, ...args.map((a) => (typeof a === 'object' && a !== null ? a.name ?? 'canvas' : a))]);
  return ctx;
}

/** The module's draw-list API over a small heap holding `cmds` and `strings`. */
function fakeModule(cmds, strings) {
  const heap = new ArrayBuffer(1 << 16);
  const m = { HEAPU32: new Uint32Array(heap), HEAP32: new Int32Array(heap), HEAPF32: new Float32Array(heap), asked: [] };
  const base = 1024;  // bytes
  cmds.forEach((c, i) => {
    const at = base / 4 + i * 16;
    m.HEAPU32[at] = c.kind;
    m.HEAPU32[at + 1] = c.str ?? 0;
    m.HEAPF32.set([c.x ?? 0, c.y ?? 0, c.w ?? 0, c.h ?? 0, c.angle ?? 0], at + 2);
    m.HEAPU32[at + 7] = c.flags ?? 0;
    m.HEAPF32.set(c.color ?? [1, 1, 1, 1], at + 8);
    m.HEAP32.set([c.rasterW ?? 0, c.rasterH ?? 0, c.fontPx ?? 0, c.wrapWidth ?? 0], at + 12);
  });
  Object.assign(m, {
    _dk_draw_cmds: () => base,
    _dk_draw_count: () => cmds.length,
    _dk_string_count: () => strings.length,
    _dk_string: (id) => { m.asked.push(id); return id; },
    UTF8ToString: (id) => strings[id],
  });
  return m;
}

/** A Drawer on stand-ins; `load(src)` says whether a picture loads. */
function drawerFor({ load = () => true, pixels } = {}) {
  const log = [];
  const requested = [];
  const canvas = { width: 1280, height: 720, getContext: () => recordingContext(log) };
  const made = [];
  const drawer = new Drawer(canvas, {
    makeCanvas: (w, h) => {
      const c = { name: `raster:${w}x${h}`, width: w, height: h, getContext: () => recordingContext([], pixels) };
      made.push(c);
      return c;
    },
    makeImage: () => {
      const image = { name: 'image' };
      Object.defineProperty(image, 'src', { set(v) { requested.push(v); queueMicrotask(() => (load(v) ? image.onload() : image.onerror())); } });
      return image;
    },
  });
  made.length = 0;  // the drawer's own measuring canvas
  return { drawer, log, requested, made };
}

const only = (log, names) => log.filter(([name]) => names.includes(name));

test('fills, clips and plain copies land on whole pixels cut towards zero', async () => {
  const strings = ['shell/a.svg'];
  const cmds = [
    { kind: 0, x: -10.7, y: 3.5, w: 100.9, h: 20.2, color: [1, 0, 0, 0.5] },
    { kind: 3, x: 5.9, y: 6.2, w: 300.6, h: 200.99 },
    { kind: 1, str: 0, x: 100.6, y: 50.4, w: 40.4, h: 30, rasterW: 40, rasterH: 30 },         // snapped to its raster
    { kind: 1, str: 0, x: 100.6, y: 50.4, w: 60.7, h: 30, rasterW: 40, rasterH: 30 },         // too far off: stretched
    { kind: 1, str: 0, x: 100.6, y: 50.4, w: 40.4, h: 30, rasterW: 40, rasterH: 30, flags: 8 },  // unsnapped
    { kind: 3, x: 0, y: 0, w: 10, h: 10 },
    { kind: 4 },
  ];
  const { drawer, log } = drawerFor();
  const mod = fakeModule(cmds, strings);
  drawer.draw(mod);  // the picture is on its way: nothing of it yet
  await drawer.settled();
  log.length = 0;
  drawer.draw(mod);
  assert.deepEqual(only(log, ['fillRect', 'drawImage', 'rect', 'save', 'restore', 'clip']), [
    ['fillRect', 0, 0, 1280, 720],  // the page's own clear
    ['fillRect', -10, 3, 100, 20],
    ['save'], ['rect', 5, 6, 300, 200], ['clip'],
    ['drawImage', 'raster:40x30', 81, 35, 40, 30],
    ['drawImage', 'raster:40x30', 70, 35, 60, 30],
    ['drawImage', 'raster:40x30', 80, 35, 40, 30],
    ['restore'], ['save'], ['rect', 0, 0, 10, 10], ['clip'],
    ['restore'],
  ]);
  assert.ok(log.some(([n, v]) => n === 'fillStyle' && v === 'rgba(255,0,0,0.5019607843137255)'));
  assert.deepEqual(mod.asked, [0], 'each string is fetched once');
});

test('turned and flipped pictures turn about their centre, flipped first', async () => {
  const cmds = [{ kind: 1, str: 0, x: 200, y: 100, w: 50, h: 20, angle: 90, flags: 1 | 2, rasterW: 50, rasterH: 20 }];
  const { drawer, log } = drawerFor();
  const mod = fakeModule(cmds, ['a.svg']);
  drawer.draw(mod);
  await drawer.settled();
  log.length = 0;
  drawer.draw(mod);
  assert.deepEqual(only(log, ['save', 'translate', 'rotate', 'scale', 'drawImage', 'restore']), [
    ['save'], ['translate', 200, 100], ['rotate', Math.PI / 2], ['scale', -1, -1], ['drawImage', 'raster:50x20', -25, -10, 50, 20],
    ['restore'],
  ]);
});

test('tints multiply each channel into a copy kept for that tint; alpha is the copy\'s opacity', async () => {
  const cmds = [
    { kind: 1, str: 0, x: 10, y: 10, w: 1, h: 1, rasterW: 1, rasterH: 1, color: [0.5, 1, 0, 0.25] },
    { kind: 1, str: 0, x: 10, y: 10, w: 1, h: 1, rasterW: 1, rasterH: 1, color: [0.5, 1, 0, 1] },
    { kind: 1, str: 0, x: 10, y: 10, w: 1, h: 1, rasterW: 1, rasterH: 1, color: [1, 1, 1, 0] },  // invisible: nothing
  ];
  const { drawer, log, made } = drawerFor({ pixels: [200, 100, 50, 128] });
  const mod = fakeModule(cmds, ['a.svg']);
  drawer.draw(mod);
  await drawer.settled();
  log.length = 0;
  drawer.draw(mod);
  drawer.draw(mod);
  assert.equal(only(log, ['drawImage']).length, 4);
  assert.equal(made.length, 1, 'one tinted copy for both uses and both frames');
  const alphas = log.filter(([n]) => n === 'globalAlpha').map(([, v]) => v);
  assert.ok(alphas.includes(64 / 255) && alphas.includes(1));
  const { drawer: tinted } = drawerFor({ pixels: [200, 100, 50, 128] });
  const put = [];
  tinted.makeCanvas = (w, h) => ({ width: w, height: h, getContext: () => recordingContext(put, [200, 100, 50, 128]) });
  tinted.draw(mod);
  await tinted.settled();
  tinted.draw(mod);
  assert.deepEqual(only(put, ['putImageData'])[0][1], [100, 100, 0, 128]);
});

test('sprites that cannot be had are missing, and the rest still draw', async () => {
  const strings = ['shell/gone.svg', '../../etc/passwd', '/abs.svg', 'fine.svg', 'x:y.svg'];
  const cmds = strings.map((_, i) => ({ kind: 1, str: i, x: 10, y: 10, w: 4, h: 4, rasterW: 4, rasterH: 4 }));
  const { drawer, log, requested } = drawerFor({ load: (src) => !src.includes('gone') });
  const mod = fakeModule(cmds, strings);
  drawer.draw(mod);
  await drawer.settled();
  drawer.draw(mod);
  assert.deepEqual(requested, ['assets/sprites/shell/gone.svg', 'assets/sprites/fine.svg'], 'paths out of the folder are never asked for');
  assert.deepEqual(drawer.missingImages().sort(), ['../../etc/passwd', '/abs.svg', 'shell/gone.svg', 'x:y.svg']);
  assert.equal(only(log, ['drawImage']).length, 1);
});

test('text is made once as a picture of its box and placed by the rule', async () => {
  const cmds = [
    { kind: 2, str: 0, x: 200, y: 100, fontPx: 24, wrapWidth: 60, color: [0, 0, 1, 1], flags: 4 },
    { kind: 2, str: 0, x: 300, y: 100, fontPx: 24, wrapWidth: 60, color: [0, 0, 1, 0.5], flags: 4 },
    { kind: 2, str: 1, x: 300, y: 100, fontPx: 24, color: [0, 0, 0, 0] },  // invisible
    { kind: 2, str: 2, x: 300, y: 100, fontPx: 24 },                          // empty
  ];
  const made = [];
  const { drawer, log } = drawerFor();
  drawer.makeCanvas = (w, h) => {
    const c = { name: `text:${w}x${h}`, width: w, height: h, getContext: () => recordingContext(made) };
    return c;
  };
  drawer.measureCtx = recordingContext([]);
  drawer.draw(fakeModule(cmds, ['hello world', 'unseen', '']));
  const images = only(log, ['drawImage']);
  assert.deepEqual(images, [['drawImage', 'text:60x56', 170, 72], ['drawImage', 'text:60x56', 270, 72]]);
  assert.deepEqual(only(made, ['fillText']).map(([, ch, x, y]) => [ch, x, y]),
    [...'hello'].map((ch, i) => [ch, 30 - 30 + i * 10, 23]).concat([...'world'].map((ch, i) => [ch, 30 - 25 + i * 10, 23 + 28])));
  assert.ok(made.some(([n, v]) => n === 'font' && v === '700 24px "DejaVu Sans"'));
  assert.ok(made.some(([n, v]) => n === 'fillStyle' && v === 'rgb(0,0,255)'));
});

/** fakeModule with the damage API: compare() answers `answers` in turn (-1 everything, n: the
 *  first n of `rects`); what the drawer measured is kept in `m.measured`. */
function damageModule(cmds, strings, answers, rects = []) {
  const m = fakeModule(cmds, strings);
  const geometryAt = 32768;  // bytes
  const rectsAt = 49152;
  m.HEAP32.set(rects.flat(), rectsAt / 4);
  m.calls = [];
  Object.assign(m, {
    _dk_damage_geometry: (n) => { m.count = n; return geometryAt; },
    _dk_damage_compare: () => {
      m.measured = [];
      for (let i = 0; i < m.count; ++i) m.measured.push(Array.from(m.HEAP32.subarray(geometryAt / 4 + i * 12, geometryAt / 4 + i * 12 + 12)));
      return answers.shift();
    },
    _dk_damage_rects: () => rectsAt,
    _dk_damage_drawn: () => m.calls.push('drawn'),
    _dk_damage_forget: () => m.calls.push('forget'),
  });
  return m;
}

test('with the damage API: each command measured, and only the changed regions drawn again', async () => {
  const cmds = [
    { kind: 0, x: 0, y: 0, w: 1280, h: 720, color: [0, 0, 0, 1] },                     // the backdrop
    { kind: 3, x: 100.7, y: 50, w: 400.2, h: 300 },                                       // a clip
    { kind: 1, str: 0, x: 200, y: 100, w: 40, h: 30, rasterW: 40, rasterH: 30 },          // a copy inside it
    { kind: 1, str: 0, x: 300, y: 200, w: 40, h: 20, rasterW: 40, rasterH: 20, angle: 90 },  // turned
    { kind: 4 },
    { kind: 0, x: 900, y: 600, w: 50, h: 50, color: [1, 1, 1, 0.5] },                    // see-through fill
    { kind: 2, str: 1, x: 1000, y: 100, fontPx: 24, color: [0, 0, 0, 1] },                // text
  ];
  const { drawer, log } = drawerFor();
  drawer.measureCtx = recordingContext([]);
  const m = damageModule(cmds, ['a.svg', 'hi'], [-1, -1, 0, 1], [[950, 0, 1280, 720]]);
  drawer.draw(m);
  await drawer.settled();
  log.length = 0;
  assert.equal(drawer.draw(m), true);
  const all = [0, 0, 1280, 720];
  const clip = [100, 50, 500, 350];
  const none = [0, 0, 0, 0];
  assert.deepEqual(m.measured, [
    [...all, ...all, ...all],                      // opaque: it sets every pixel under it
    [...none, ...clip, ...none],                   // a clip draws nothing; what follows is under it
    [180, 85, 220, 115, ...clip, ...none],         // snapped to its raster: exact
    [289, 179, 311, 221, ...clip, ...none],        // turned: its turned box and a pixel of smoothing
    [...none, ...all, ...none],
    [900, 600, 950, 650, ...all, ...none],         // see-through: covers nothing
    [990, 86, 1010, 114, ...all, ...none],         // the text's box (two 10 px glyphs, 28 px lines)
  ]);
  assert.ok(only(log, ['fillRect']).length >= 2, 'the whole picture drawn');
  assert.deepEqual(m.calls, ['drawn', 'drawn']);

  log.length = 0;
  assert.equal(drawer.draw(m), true);
  assert.deepEqual(only(log, ['fillRect', 'drawImage']), [], 'nothing changed: nothing drawn');

  log.length = 0;
  drawer.draw(m);
  assert.deepEqual(only(log, ['save', 'rect', 'clip', 'fillRect', 'drawImage', 'restore']), [
    ['save'], ['rect', 950, 0, 330, 720], ['clip'],
    ['fillRect', 0, 0, 1280, 720],                 // the backdrop, under the region's clip
    ['drawImage', 'raster:20x28', 990, 86],       // the text meets the region; the fill at 900..950 does not
    ['restore'],
  ]);
});

test('commands changing frame after frame are drawn between a layer under them and a layer over them', async () => {
  const cmds = [
    { kind: 0, x: 0, y: 0, w: 1280, h: 720, color: [0, 0, 0, 1] },                        // the backdrop
    { kind: 0, x: 200, y: 100, w: 300, h: 300, color: [0.5, 0.5, 0.5, 1] },               // under the shine
    { kind: 1, str: 0, x: 300, y: 200, w: 40, h: 20, rasterW: 40, rasterH: 20, angle: 10 },  // the turning shine
    { kind: 0, x: 250, y: 150, w: 100, h: 100, color: [1, 1, 1, 0.5] },                   // a dim over it
  ];
  const region = [270, 160, 330, 240];
  const { drawer, log } = drawerFor();
  drawer.measureCtx = recordingContext([]);
  const m = damageModule(cmds, ['a.svg'], [-1, -1, ...new Array(80).fill(1)], [region]);
  drawer.draw(m);
  await drawer.settled();
  drawer.draw(m);
  const word = (i, k) => 1024 / 4 + i * 16 + k;
  const turn = () => { m.HEAPF32[word(2, 6)] += 5; };
  const drawn = () => only(log, ['fillRect', 'drawImage']).map(([name, what]) => `${name} ${what}`);

  turn();
  log.length = 0;
  drawer.draw(m);
  assert.deepEqual(drawn(), ['fillRect 0', 'fillRect 200', 'drawImage raster:40x20', 'fillRect 250'], 'once: every command in the region');
  for (let i = 0; i < 29; ++i) {  // the same motion for half a second: the layers are made
    turn();
    drawer.draw(m);
  }
  turn();
  log.length = 0;
  drawer.draw(m);
  assert.deepEqual(drawn(), ['drawImage raster:60x80', 'drawImage raster:40x20', 'drawImage raster:60x80'],
    'the layer under, the shine, the layer over: each of the region\'s size');
  assert.equal(drawer.stats.layered, 2);

  // Something under the shine changes too: the layers no longer hold what is there.
  const glow = () => { m.HEAPF32[word(1, 8)] += 0.01; };
  glow();
  turn();
  log.length = 0;
  drawer.draw(m);
  assert.deepEqual(drawn(), ['fillRect 0', 'fillRect 200', 'drawImage raster:40x20', 'fillRect 250']);
  // ... and keeps changing with it: both are drawn between layers (none between the two).
  for (let i = 0; i < 30; ++i) {
    glow();
    turn();
    drawer.draw(m);
  }
  glow();
  turn();
  log.length = 0;
  drawer.draw(m);
  assert.deepEqual(drawn(), ['drawImage raster:60x80', 'fillRect 200', 'drawImage raster:40x20', 'drawImage raster:60x80']);
});

test('a frame that needs a large raster still being made is held, then drawn once it is', async () => {
  const cmds = [{ kind: 1, str: 0, x: 600, y: 400, w: 1000, h: 600, rasterW: 1000, rasterH: 600 }];
  let finish;
  const { drawer, log } = drawerFor();
  drawer.makeBitmap = () => new Promise((resolve) => { finish = () => resolve({ name: 'bitmap:1000x600', width: 1000, height: 600 }); });
  const redraws = [];
  drawer.onPicture = () => redraws.push('again');
  const m = fakeModule(cmds, ['big.svg']);
  drawer.draw(m);
  await drawer.settled();
  log.length = 0;
  assert.equal(drawer.draw(m), false, 'held');
  assert.deepEqual(only(log, ['drawImage', 'fillRect']), []);
  finish();
  await new Promise((r) => setTimeout(r, 0));
  assert.ok(redraws.includes('again'), 'the page is asked to draw again');
  assert.equal(drawer.draw(m), true);
  assert.deepEqual(only(log, ['drawImage']), [['drawImage', 'bitmap:1000x600', 100, 100, 1000, 600]]);
  // prepare() waits for such rasters itself.
  const { drawer: other } = drawerFor();
  let made = 0;
  other.makeBitmap = () => Promise.resolve({ name: 'bitmap', width: 1000, height: 600 }).then((b) => { ++made; return b; });
  await other.prepare(m);
  assert.equal(made, 1);
  assert.equal(other.draw(m), true);
});

test('the solid middle of a picture is the desktop\'s: the middle row\'s opaque run, grown while whole rows stay opaque', () => {
  /** A w x h picture, opaque where `opaque(x, y)`. */
  const picture = (w, h, opaque) => {
    const d = new Uint8ClampedArray(w * h * 4);
    for (let y = 0; y < h; ++y) for (let x = 0; x < w; ++x) d[(y * w + x) * 4 + 3] = opaque(x, y) ? 255 : 254;
    return d;
  };
  const cases = [
    ['all opaque', 10, 10, () => true, [0, 0, 10, 10]],
    ['a frame that shows through', 10, 10, (x, y) => x > 0 && y > 0 && x < 9 && y < 9, [1, 1, 9, 9]],
    ['a see-through middle', 10, 10, (x, y) => !(x === 5 && y === 5), [0, 0, 0, 0]],
    ['a notch in a row ends the growth there', 12, 10, (x, y) => !(y === 2 && x === 11) && y > 0, [0, 3, 12, 10]],
    ['too small to matter', 6, 6, () => true, [0, 0, 0, 0]],
  ];
  for (const [what, w, h, opaque, solid] of cases) assert.deepEqual(solidMiddle(picture(w, h, opaque), w, h), solid, what);
});
