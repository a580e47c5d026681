// SPDX-License-Identifier: GPL-3.0-or-later
// Every scene of the build in the page: it loads with no console error and no missing
// picture, and its frame at a fixed point looks like the desktop program's screenshot of the
// same frame (both start as a first run, with the same seed).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { openGame, sceneNames, waitFrames, webRoot } from './lib/game.mjs';
import { desktopShot, keepShot, meanDifference } from './lib/pictures.mjs';

// 1.5 s in: the scenes' opening moves are under way, some are still running.
const FRAME = 90;
// Mean absolute difference per colour channel allowed between the page and the desktop.
const MAX_DIFFERENCE = 4;

describe('every scene in the page', () => {
  let server;
  let browser;
  let shotDir;
  before(async () => {
    server = await serve(webRoot);
    browser = await launchBrowser();
    shotDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dk-web-scenes-'));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    if (shotDir) fs.rmSync(shotDir, { recursive: true, force: true });
  });

  for (const scene of sceneNames()) {
    it(`${scene}: loads and runs with no console error and no missing picture`, { timeout: 60000 }, async () => {
      const context = await newContext(browser);
      try {
        const { page, problems } = await openGame(context, server.url, { scene });
        assert.equal(await page.evaluate(() => window.dk.sceneName()), scene);
        await waitFrames(page, 60);
        // Pictures still on their way count as missing only once they fail: let them arrive.
        await page.waitForLoadState('networkidle');
        const missing = await page.evaluate(() => window.dk.missingImages());
        assert.deepEqual(missing, [], `pictures that did not load: ${missing.join(', ')}`);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });

    it(`${scene}: frame ${FRAME} looks like the desktop's`, { timeout: 60000 }, async (t) => {
      const desktop = await desktopShot(scene, FRAME, path.join(shotDir, `${scene}.png`));
      const context = await newContext(browser);
      try {
        const { page, problems } = await openGame(context, server.url, { scene, stopAt: FRAME });
        assert.equal(await page.evaluate(() => window.dk.frameCount()), FRAME, 'the page froze at another frame');
        const shot = await page.screenshot({ type: 'png' });
        keepShot(`${scene}.page.png`, shot);
        keepShot(`${scene}.desktop.png`, desktop);
        const diff = await meanDifference(page, shot, desktop);
        assert.ok(!diff.sizes, `pictures of different sizes: page ${diff.sizes?.[0]}, desktop ${diff.sizes?.[1]}`);
        t.diagnostic(`mean difference (r, g, b): ${diff.channels.map((d) => d.toFixed(2)).join(', ')}; `
          + `worst tile at ${diff.worstTile.x},${diff.worstTile.y}: ${diff.worstTile.mean.toFixed(2)}`);
        const worst = Math.max(...diff.channels);
        assert.ok(worst <= MAX_DIFFERENCE,
          `mean difference per channel (r, g, b) ${diff.channels.map((d) => d.toFixed(2)).join(', ')} is over ${MAX_DIFFERENCE}`);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
