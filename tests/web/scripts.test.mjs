// SPDX-License-Identifier: GPL-3.0-or-later
// The consent panel in the scripts with fonts of their own, in the page and on the desktop:
// the browser shapes the runs the desktop's shaper shapes, so their pixels may differ within
// the text, and only there. The rule held here: the whole frame stays within the bound every
// scene keeps, and the text (where the frame differs from the English one) covers the same
// box in the page as on the desktop, to a few pixels: the same lines, the same alignment,
// right to left included. The page fetches a script's font only for its language.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { openGame } from './lib/game.mjs';
import { desktopShot, differingBox, keepShot, meanDifference } from './lib/pictures.mjs';
import { webRoot } from './lib/game.mjs';

const SCENE = '01MainMenu';
const FRAME = 60;  // the consent card grown to its size
const MAX_DIFFERENCE = 4;  // as every scene's frame
const MAX_EDGE_SHIFT = 4;  // pixels, each side of the text's box
const LANGUAGES = ['ar', 'he', 'zh_CN', 'ja', 'hi', 'th'];

describe('the consent panel in every script', () => {
  let server;
  let browser;
  let shotDir;
  const shots = {};
  before(async () => {
    server = await serve(webRoot);
    browser = await launchBrowser();
    shotDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dk-web-scripts-'));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    if (shotDir) fs.rmSync(shotDir, { recursive: true, force: true });
  });

  async function both(lang) {
    if (shots[lang]) return shots[lang];
    const desktop = await desktopShot(SCENE, FRAME, path.join(shotDir, `${lang}.png`), { lang });
    const context = await newContext(browser);
    const fonts = [];
    try {
      context.on('request', (r) => { if (/\/fonts\//.test(r.url())) fonts.push(new URL(r.url()).pathname.replace(/.*\/fonts\//, '')); });
      const { page, problems } = await openGame(context, server.url, { scene: SCENE, stopAt: FRAME, lang });
      const shot = await page.screenshot({ type: 'png' });
      keepShot(`scripts_${lang}.page.png`, shot);
      keepShot(`scripts_${lang}.desktop.png`, desktop);
      assert.deepEqual(problems, []);
      shots[lang] = { desktop, shot, fonts, page, context };
      return shots[lang];
    } catch (e) {
      await context.close();
      throw e;
    }
  }

  for (const lang of LANGUAGES) {
    it(`${lang}: the page's consent panel lays out as the desktop's`, { timeout: 120000 }, async (t) => {
      const en = await both('en');
      const x = await both(lang);
      const diff = await meanDifference(x.page, x.shot, x.desktop);
      assert.ok(!diff.sizes, `pictures of different sizes: page ${diff.sizes?.[0]}, desktop ${diff.sizes?.[1]}`);
      const worst = Math.max(...diff.channels);
      assert.ok(worst <= MAX_DIFFERENCE, `mean difference per channel ${diff.channels.map((d) => d.toFixed(2)).join(', ')}`);
      const pageBox = await differingBox(x.page, x.shot, en.shot);
      const desktopBox = await differingBox(x.page, x.desktop, en.desktop);
      t.diagnostic(`text box: page ${JSON.stringify(pageBox)}, desktop ${JSON.stringify(desktopBox)}`);
      assert.ok(pageBox && desktopBox, 'the text is not translated');
      for (const edge of ['x0', 'y0', 'x1', 'y1']) {
        assert.ok(Math.abs(pageBox[edge] - desktopBox[edge]) <= MAX_EDGE_SHIFT,
          `the text's ${edge} is ${pageBox[edge]} in the page, ${desktopBox[edge]} on the desktop`);
      }
    });
  }

  it('fetches a script\'s font only for its language', { timeout: 120000 }, async () => {
    const en = await both('en');
    assert.deepEqual(en.fonts.filter((f) => f.startsWith('scripts/') || f.includes('-vi.')), []);
    const ar = await both('ar');
    assert.deepEqual(ar.fonts.filter((f) => f.startsWith('scripts/')).sort(), ['scripts/arabic-Bold.woff2', 'scripts/arabic-Regular.woff2']);
    for (const s of Object.values(shots)) await s.context.close();
  });
});
