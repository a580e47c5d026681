// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: the canvas fills any screen (the game draws its own bars), nothing
// scrolls or zooms; the shipped font is loaded before the first frame; the manifest and its
// icons; a finger's tap works like a click; a browser without WebAssembly gets a message.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { openGame, pageUrl, pointOf, waitFrames, watchProblems, webRoot } from './lib/game.mjs';

/** The canvas's pixel at (x, y) in CSS pixels of the page, as [r, g, b]. */
function canvasPixel(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const c = document.getElementById('game');
    const r = c.getBoundingClientRect();
    const px = Math.min(c.width - 1, Math.floor((cx - r.left) * c.width / r.width));
    const py = Math.min(c.height - 1, Math.floor((cy - r.top) * c.height / r.height));
    return Array.from(c.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3));
  }, [x, y]);
}

describe('the page', () => {
  let server;
  let browser;
  before(async () => {
    server = await serve(webRoot);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  // width, height, where the game's bars are (CSS pixels), a point inside the picture
  const SCREENS = [
    { width: 1280, height: 720, bar: null, inside: [640, 700] },
    { width: 1024, height: 768, bar: [512, 20], inside: [512, 384] },    // tablet: bars above and below
    { width: 844, height: 390, bar: [30, 195], inside: [422, 195] },     // phone: bars left and right
    { width: 390, height: 844, bar: [195, 40], inside: [195, 422] },     // a phone held upright
  ];
  for (const screen of SCREENS) {
    it(`at ${screen.width}x${screen.height} the canvas fills the screen, nothing scrolls, the game draws its bars`, { timeout: 60000 }, async () => {
      const context = await newContext(browser, screen);
      try {
        const { page, problems } = await openGame(context, server.url, { stopAt: 30 });
        const layout = await page.evaluate(() => {
          const c = document.getElementById('game');
          const r = c.getBoundingClientRect();
          const s = document.scrollingElement;
          const style = getComputedStyle(c);
          return {
            rect: [r.left, r.top, r.width, r.height],
            scroll: [s.scrollWidth, s.scrollHeight],
            view: [innerWidth, innerHeight],
            touchAction: style.touchAction,
            userSelect: getComputedStyle(document.body).userSelect,
          };
        });
        assert.deepEqual(layout.rect, [0, 0, screen.width, screen.height]);
        assert.deepEqual(layout.scroll, layout.view, 'the page has something to scroll');
        assert.equal(layout.touchAction, 'none');
        assert.equal(layout.userSelect, 'none');
        if (screen.bar) assert.deepEqual(await canvasPixel(page, ...screen.bar), [0, 0, 0], 'no letterbox bar');
        assert.notDeepEqual(await canvasPixel(page, ...screen.inside), [0, 0, 0], 'no picture inside the bars');
        // A pinch or double tap cannot zoom: the viewport says so, and the page keeps its scale.
        const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
        assert.match(viewport, /user-scalable=no/);
        assert.match(viewport, /maximum-scale=1\b/);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }

  // Vietnamese's letters are faces of their own (a unicode-range), fetched only for its texts.
  for (const [lang, vietnamese] of [['', 'unloaded'], ['vi', 'loaded']]) {
    it(`both faces of the shipped font are loaded before the first frame${lang ? ` (${lang})` : ''}`, { timeout: 60000 }, async () => {
      const context = await newContext(browser);
      try {
        await context.addInitScript(() => {
          document.addEventListener('dk-ready', () => {
            window.fontsAtFirstFrame = [...document.fonts]
              .filter((f) => f.family.replace(/"/g, '') === 'DejaVu Sans')
              .map((f) => `${f.weight} ${f.unicodeRange === 'U+0-10FFFF' ? 'all' : 'vi'} ${f.status}`).sort();
          }, { once: true });
        });
        const { page, problems } = await openGame(context, server.url, lang ? { lang } : {});
        assert.deepEqual(await page.evaluate(() => window.fontsAtFirstFrame),
          ['400 all loaded', `400 vi ${vietnamese}`, '700 all loaded', `700 vi ${vietnamese}`]);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }

  it('the manifest installs the game full screen, in landscape, with icons of the sizes it names', { timeout: 60000 }, async () => {
    const context = await newContext(browser);
    try {
      const { page, problems } = await openGame(context, server.url, {});
      const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
      const manifest = await page.evaluate((u) => fetch(u).then((r) => r.json()), href);
      assert.equal(manifest.name, 'Drink Kitchen');
      assert.ok(manifest.short_name && manifest.short_name.length <= 15);
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'landscape');
      assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9A-Fa-f]{6}$/);
      assert.ok(manifest.icons.some((i) => i.purpose === 'maskable'), 'no maskable icon');
      const appleIcon = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
      const icons = [...manifest.icons.map((i) => ({ src: new URL(i.src, href).href, sizes: i.sizes })),
        { src: appleIcon, sizes: '180x180' }];
      for (const icon of icons) {
        const size = await page.evaluate((src) => new Promise((resolve) => {
          const img = new Image();
          img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
          img.onerror = () => resolve('not loadable');
          img.src = src;
        }), icon.src);
        assert.equal(size, icon.sizes, icon.src);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('a finger\'s tap on the consent tick works like a click', { timeout: 60000 }, async () => {
    const context = await newContext(browser, { touch: true });
    try {
      const { page, problems } = await openGame(context, server.url, {});
      const tick = await pointOf(page, '@PolicyAcceptBtn_OnClick');
      await page.touchscreen.tap(tick.x, tick.y);
      await waitFrames(page, 90);
      assert.equal(await page.evaluate(() => window.dk.screenPointOf('@PolicyAcceptBtn_OnClick')), null);
      const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('drink-kitchen/settings.json')));
      assert.equal(stored.accept, 1);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('a browser without WebAssembly shows a message instead of the game', { timeout: 60000 }, async () => {
    const context = await newContext(browser);
    try {
      await context.addInitScript(() => { delete window.WebAssembly; });
      const page = await context.newPage();
      const problems = watchProblems(page);
      await page.goto(pageUrl(server.url), { waitUntil: 'load' });
      await page.waitForTimeout(500);
      const seen = await page.evaluate(() => ({
        message: document.getElementById('no-wasm').checkVisibility() ? document.getElementById('no-wasm').textContent : null,
        canvas: document.getElementById('game').checkVisibility(),
        started: window.dkReady === true,
      }));
      assert.match(seen.message ?? '', /WebAssembly/);
      assert.equal(seen.canvas, false);
      assert.equal(seen.started, false);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
