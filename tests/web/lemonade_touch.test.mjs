// SPDX-License-Identifier: GPL-3.0-or-later
// A lemonade made with a finger on a touch screen, as a child makes it: from the selection
// screen, every step by touch (taps, drags, the twist of the halves and the stir round the
// pitcher), to the celebration; then, after a reload, the drink is on the shelf of "my drinks",
// drawn as the desktop draws the same shelf.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { openGame, pageUrl, pointOf, waitForScene, waitFrames, waitReady, webRoot } from './lib/game.mjs';
import { desktopShot, keepShot, meanDifference } from './lib/pictures.mjs';

const SETTINGS_KEY = 'drink-kitchen/settings.json';
const FPS = 60;

/** One finger on the page's touch screen, through the browser's own touch events (the page
 *  sees them as pointer events of type touch). */
class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.at = null;
  }

  async point(target) {
    return typeof target === 'string' ? pointOf(this.page, target) : target;
  }

  async down(target) {
    this.at = await this.point(target);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: this.at.x, y: this.at.y }] });
    await waitFrames(this.page, 1);
  }

  /** Slides to `target` in `seconds` of game time, a small move a frame. */
  async moveTo(target, seconds = 0.15) {
    const to = await this.point(target);
    const from = this.at;
    const steps = Math.max(1, Math.round(seconds * FPS));
    for (let i = 1; i <= steps; ++i) {
      const x = from.x + ((to.x - from.x) * i) / steps;
      const y = from.y + ((to.y - from.y) * i) / steps;
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
      await waitFrames(this.page, 1);
    }
    this.at = to;
  }

  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFrames(this.page, 1);
  }

  async tap(target) {
    await this.down(target);
    await this.up();
  }

  async drag(from, to, seconds = 0.4) {
    await this.down(from);
    await this.moveTo(to, seconds);
    await this.up();
  }

  /** Round a ring of objects, the finger held: a twist or a stir. */
  async round(start, ring) {
    await this.down(start);
    for (const name of ring) await this.moveTo(name, 0.15);
    await this.up();
  }
}

const seconds = (page, s) => waitFrames(page, Math.round(s * FPS), { timeout: 60000 });

async function storedDrinks(page) {
  const text = await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY);
  return text === null ? [] : JSON.parse(text).drinks ?? [];
}

describe('the lemonade by touch', () => {
  let browser;
  let server;
  before(async () => {
    browser = await launchBrowser();
    server = await serve(webRoot);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('is made from the selection screen to the celebration and is on the shelf after a reload', { timeout: 240000 }, async () => {
    const context = await newContext(browser, { width: 1024, height: 768, touch: true });
    const shotDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dk-web-lemonade-'));
    try {
      const { page, problems } = await openGame(context, server.url, { scene: '02Selection' });
      const finger = new Finger(page, await context.newCDPSession(page));
      await waitFrames(page, 1);

      // The stations' page, then the lemonade's picture; the lime.
      await finger.tap('NextPage');
      await finger.tap('Pick10MakeLemonade');
      await waitForScene(page, '10MakeLemonade');
      await waitFrames(page, 2);
      await finger.tap('LimePlate');

      // Two halves, each twisted a turn round the squeezer, the finger on the arrows.
      const turn = ['TurnArrows/#1', 'TurnArrows/#2', 'TurnArrows/#3', 'TurnArrows/#0', 'TurnArrows/#1'];
      for (const half of ['Half1', 'Half2']) {
        await pointOf(page, 'TurnArrows', { timeout: 10000 });
        await seconds(page, 0.1);
        await finger.round(half, turn);
      }
      await seconds(page, 2.3);

      // Sugar, water, then two turns of the stirring spoon.
      await finger.drag('SugarSpoon', 'Pitcher');
      await seconds(page, 3.6);
      await finger.drag('Carafe', 'Pitcher');
      await pointOf(page, 'StirArrows', { timeout: 15000 });
      await seconds(page, 0.1);
      const stir = ['StirArrows/#2', 'StirArrows/#3', 'StirArrows/#0', 'StirArrows/#1'];
      await finger.round('StirSpoon', [...stir, ...stir]);
      assert.equal(await page.evaluate(() => window.dk.screenPointOf('SugarGrains')), null, 'the sugar did not dissolve');

      // Three cubes of ice, the pour into the glass, the slice and the straw.
      await seconds(page, 1.8);
      for (let i = 0; i < 3; ++i) {
        await finger.tap('IceBowl');
        await seconds(page, 0.4);
      }
      await pointOf(page, 'IceCube3');
      await seconds(page, 2.5);
      await finger.drag('Pitcher', 'Glass');
      await pointOf(page, 'GlassIce2', { timeout: 15000 });
      await seconds(page, 3.4);
      await finger.drag('Slice', 'Glass');
      await pointOf(page, 'RimSlice/#1');
      await finger.drag('Straw', 'Glass');
      await pointOf(page, 'Finished', { timeout: 5000 });

      // The celebration, the bear's taste, and back to the selection screen by itself.
      await pointOf(page, 'DrinkStars', { timeout: 5000 });
      await pointOf(page, 'TasterHappy', { timeout: 15000 });
      await waitForScene(page, '02Selection', { timeout: 20000 });
      const drinks = await storedDrinks(page);
      assert.equal(drinks.length, 1, `one drink kept (${JSON.stringify(drinks)})`);
      assert.equal(drinks[0].station, 'lemonade');
      assert.equal(drinks[0].choice, 'lime');

      // After a reload the shelf shows it, as the desktop shows the same settings' shelf (at
      // the desktop screenshot's size).
      const frame = 60;
      await page.setViewportSize({ width: 1280, height: 720 });
      await page.goto(pageUrl(server.url, { scene: '13MyDrinks', stopAt: frame }));
      await waitReady(page, { stopAt: frame });
      assert.deepEqual(await storedDrinks(page), drinks, 'the drink was lost in the reload');
      assert.notEqual(await page.evaluate(() => window.dk.screenPointOf('ShelfDrink')), null, 'no drink on the shelf');
      const settings = await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY);
      const dataDir = fs.mkdtempSync(path.join(shotDir, 'data-'));
      fs.writeFileSync(path.join(dataDir, 'settings.json'), settings);
      const desktop = await desktopShot('13MyDrinks', frame, path.join(shotDir, 'shelf.png'), { dataDir });
      const shot = await page.screenshot({ type: 'png' });
      keepShot('lemonade_touch_shelf.page.png', shot);
      keepShot('lemonade_touch_shelf.desktop.png', desktop);
      const diff = await meanDifference(page, shot, desktop);
      assert.ok(!diff.sizes && Math.max(...diff.channels) <= 4 && diff.worstTile.mean <= 24,
        `the page's shelf is not the desktop's (${JSON.stringify(diff)})`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      fs.rmSync(shotDir, { recursive: true, force: true });
    }
  });
});
