// SPDX-License-Identifier: GPL-3.0-or-later
// The page on the devices children play on: a picture at once, before the module has arrived;
// no long task once the game shows; little work while nothing happens; the back button caught
// from the first moment; a phone held upright asked to turn; defaults prevented only where the
// browser allows it; a new version taken at the next visit to the main menu.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { openGame, pageUrl, sourceDir, until, waitFrames, waitForScene, waitReady, watchProblems, webRoot } from './lib/game.mjs';
import { busyShare, recordTimeline } from './lib/profile.mjs';

// What the page aims at once the game shows: no task over LONGEST_TASK_MS, and a screen at rest
// keeping the main thread busy BUSY_AT_REST of the time at most. Timings depend on the machine,
// so these tests record them (as test diagnostics, and measure_tablet.mjs measures them with a
// tablet's profile) and assert only what does not: that the page is watched and keeps drawing.
const LONGEST_TASK_MS = 50;
const BUSY_AT_REST = 0.10;

/** Whether the page shows anything but black at (x, y) of its screenshot, judged in the page. */
async function litAt(page, png, x, y) {
  return page.evaluate(async ([b64, px, py]) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    const d = ctx.getImageData(px * (bitmap.width / innerWidth), py * (bitmap.height / innerHeight), 1, 1).data;
    return d[0] + d[1] + d[2] > 60;
  }, [png.toString('base64'), x, y]);
}

describe('the page on tablets and phones', () => {
  let server;
  let browser;
  let tablet;
  before(async () => {
    server = await serve(webRoot);
    browser = await launchBrowser();
    tablet = await launchBrowser({ deviceScale: 2 });
  });
  after(async () => {
    await browser?.close();
    await tablet?.close();
    await server?.close();
  });

  it('the loading picture shows before the module has arrived, and goes with the first frame', { timeout: 60000 }, async () => {
    const slow = await serve(webRoot, { delays: { 'drink-kitchen.wasm': 2500 } });
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      const problems = watchProblems(page);
      await page.goto(pageUrl(slow.url), { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => performance.getEntriesByType('paint').some((e) => e.name === 'first-contentful-paint'),
        null, { timeout: 2000, polling: 20 });
      const early = await page.evaluate(() => ({
        shown: document.getElementById('loading').checkVisibility(),
        mascot: !!document.querySelector('#loading svg'),
        ready: window.dkReady === true,
      }));
      assert.ok(!slow.log.some((e) => e.path === 'drink-kitchen.wasm'), 'the module was served already: the test proves nothing');
      assert.deepEqual(early, { shown: true, mascot: true, ready: false });
      const shot = await page.screenshot();
      assert.ok(await litAt(page, shot, 640, 300), 'the mascot is not on the screen');
      assert.ok(await litAt(page, shot, 40, 40), 'the loading screen\'s wall is not on the screen');
      await waitReady(page, {}, 30000, problems);
      await until(page, () => !document.getElementById('loading').checkVisibility(), null, { what: 'the loading screen to go' });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await slow.close();
    }
  });

  it(`once the game shows, its long tasks are watched (aim: none over ${LONGEST_TASK_MS} ms)`, { timeout: 60000 }, async (test) => {
    const context = await newContext(tablet, { width: 1024, height: 768, scale: 2, touch: true });
    try {
      await context.addInitScript(recordTimeline);
      const { page, problems } = await openGame(context, server.url, {});
      await page.waitForTimeout(4000);
      const t = await page.evaluate(() => window.dkTimeline);
      assert.ok(Number.isFinite(t.readyAt), 'the page never said the game shows');
      const late = t.longTasks.filter((x) => x.start >= t.readyAt && x.ms > LONGEST_TASK_MS);
      test.diagnostic(`tasks over ${LONGEST_TASK_MS} ms once the game shows: ${late.map((x) => `${Math.round(x.ms)} ms at ${Math.round(x.start - t.readyAt)} ms`).join(', ') || 'none'}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // Settled: the first screen's panel in, its pictures all loaded; the station's opening moves done.
  for (const [where, scene, settle] of [['the first screen', null, 5000], ['the milkshake station', '03MakeMilkShake', 9000]]) {
    it(`${where} at rest keeps drawing, its main thread's share recorded (aim: ${BUSY_AT_REST * 100} % at most, at twice the pixels)`, { timeout: 60000 }, async (test) => {
      const context = await newContext(tablet, { width: 1024, height: 768, scale: 2 });
      try {
        const { page, problems } = await openGame(context, server.url, scene ? { scene } : {});
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        await page.waitForTimeout(settle);
        const before = await page.evaluate(() => window.dk.frameCount());
        const share = await busyShare(cdp, page, 3000);
        const frames = (await page.evaluate(() => window.dk.frameCount())) - before;
        assert.ok(frames > 60, `the game stopped (${frames} frames in 3 s)`);
        assert.ok(share > 0 && share < 1, `no measure of the main thread (${share})`);
        test.diagnostic(`${where} at rest: the main thread busy ${(share * 100).toFixed(1)} % of the time`);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }

  it('the back button pressed every 50 ms from the page\'s first moment never leaves it', { timeout: 60000 }, async () => {
    const context = await newContext(browser);
    try {
      const page = await context.newPage();
      const problems = watchProblems(page);
      const address = pageUrl(server.url);
      await page.goto(address, { waitUntil: 'commit' });
      // The page's first moment: its document has begun (before that there is no page to
      // catch anything), long before its module and its first frame.
      assert.notEqual(await page.evaluate(() => window.dkReady), true, 'the game was there already: the test proves nothing');
      const end = Date.now() + 3000;
      let presses = 0;
      while (Date.now() < end) {
        await page.goBack({ waitUntil: 'commit', timeout: 1000 }).catch(() => {});
        ++presses;
        assert.equal(page.url(), address, `press ${presses} left the page`);
        await page.waitForTimeout(50);
      }
      await waitReady(page, {}, 20000, problems);
      assert.equal(page.url(), address);
      assert.equal(await page.evaluate(() => window.dk.sceneName()), '01MainMenu');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('a phone held upright shows the turn picture and waits; turned, the game goes on', { timeout: 60000 }, async () => {
    const context = await newContext(tablet, { width: 390, height: 844, scale: 2, touch: true });
    try {
      const { page, problems } = await openGame(context, server.url, {});
      const turn = () => page.evaluate(() => document.getElementById('turn').checkVisibility());
      assert.equal(await turn(), true, 'no turn picture');
      const frames = await page.evaluate(() => window.dk.frameCount());
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => window.dk.frameCount()), frames, 'the game ran while it waited');
      await page.setViewportSize({ width: 844, height: 390 });
      await until(page, () => !document.getElementById('turn').checkVisibility(), null, { what: 'the turn picture to go' });
      await waitFrames(page, 30);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('fingers dragged about prevent no default the browser does not let them (no console error)', { timeout: 60000 }, async () => {
    const context = await newContext(tablet, { width: 1024, height: 768, scale: 2, touch: true });
    try {
      const { page, problems } = await openGame(context, server.url, { scene: '07MudCleaning' });
      const cdp = await context.newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      // Quick swipes, two fingers at once, one taken off mid-drag: the moves a child makes.
      for (let i = 0; i < 12; ++i) {
        const y = 150 + 40 * (i % 10);
        await touch('touchStart', [{ x: 100, y, id: 1 }]);
        for (let k = 1; k <= 8; ++k) {
          const points = [{ x: 100 + 90 * k, y: y + 6 * k, id: 1 }];
          if (i % 3 === 0 && k > 2) points.push({ x: 900 - 60 * k, y: 600 - 10 * k, id: 2 });
          await touch('touchMove', points);
        }
        await touch('touchEnd', []);
      }
      await waitFrames(page, 10);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('a new version waiting is taken at the next visit to the main menu, the settings kept', { timeout: 120000 }, async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'dk-web-take-'));
    fs.cpSync(webRoot, copy, { recursive: true });
    const own = await serve(copy);
    const context = await newContext(browser);
    try {
      // A player's progress, there before the first visit and to be there after the update.
      await context.addInitScript(() => {
        if (!localStorage.getItem('drink-kitchen/settings.json')) localStorage.setItem('drink-kitchen/settings.json', '{"accept": 1, "level": 2}');
      });
      const { page, problems } = await openGame(context, own.url, { scene: '02Selection' });
      await until(page, async () => {
        const c = await window.dk.offlineCopy();
        return c && c.kept === c.total && c.version;
      }, null, { what: 'the offline copy' });
      const old = (await page.evaluate(() => window.dk.offlineCopy())).version;

      fs.appendFileSync(path.join(copy, 'manifest.webmanifest'), '\n');
      execFileSync('/usr/bin/python3', [path.join(sourceDir, 'scripts', 'web_page.py'), 'sw', '--root', copy,
        '--template', path.join(sourceDir, 'web', 'sw.js')]);
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await until(page, async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null, { what: 'the new version' });
      await waitFrames(page, 30);
      assert.equal((await page.evaluate(() => window.dk.offlineCopy())).version, old, 'taken before the main menu');

      // Up to the main menu: the page starts again there, on the new version.
      await page.evaluate(() => { window.beforeReload = true; });
      await page.keyboard.press('Escape');
      await until(page, () => window.beforeReload !== true && window.dkReady === true, null, { what: 'the reload', timeout: 30000, navigates: true });
      await until(page, async (v) => {
        const c = await window.dk.offlineCopy();
        return c && c.version !== v;
      }, old, { what: 'the new version in charge', navigates: true });
      const kept = JSON.parse(await page.evaluate(() => localStorage.getItem('drink-kitchen/settings.json')));
      assert.deepEqual([kept.accept, kept.level], [1, 2], 'the settings went');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await own.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
});
