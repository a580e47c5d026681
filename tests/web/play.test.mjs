// SPDX-License-Identifier: GPL-3.0-or-later
// Playing in the page with the pointer and the keyboard, as a child (or a grown-up) would: the
// juice station from the fruit to the main menu, the brush dragged over the mud, the sound
// clips after the first tap, and the back key (Escape, and the browser's back button).
// The steps follow tests/plays/juice_orange.play, fun_mud_cleaning.play and
// review_shell_back_key.play; waits are counted in the game's frames, with the plays' bounds.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { desktopProgram, openGame, pointOf, tap, waitFrames, waitForScene, webRoot } from './lib/game.mjs';

const shown = (page, name) => page.evaluate((n) => window.dk.screenPointOf(n) !== null, name);

async function waitShown(page, name, frames) {
  const start = await page.evaluate(() => window.dk.frameCount());
  await page.waitForFunction(([n, last]) => window.dk.screenPointOf(n) !== null || window.dk.frameCount() > last,
    [name, start + frames], { timeout: 60000, polling: 16 });
  assert.ok(await shown(page, name), `'${name}' did not come within ${frames} frames`);
}

async function stored(page) {
  const text = await page.evaluate(() => localStorage.getItem('drink-kitchen/settings.json'));
  return text ? JSON.parse(text) : {};
}

/** Every clip's length in seconds from the WAV files the desktop build synthesised. */
function desktopClipLengths() {
  const dir = path.join(path.dirname(desktopProgram), '..', '..', 'assets', 'sounds');
  const lengths = {};
  for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.wav'))) {
    const b = fs.readFileSync(path.join(dir, file));
    let channels = 0; let rate = 0; let bits = 0; let data = 0;
    for (let at = 12; at + 8 <= b.length;) {
      const id = b.toString('ascii', at, at + 4);
      const size = b.readUInt32LE(at + 4);
      if (id === 'fmt ') {
        channels = b.readUInt16LE(at + 10);
        rate = b.readUInt32LE(at + 12);
        bits = b.readUInt16LE(at + 22);
      } else if (id === 'data') {
        data = size;
      }
      at += 8 + size + (size & 1);
    }
    lengths[file.replace(/\.wav$/, '')] = data / (rate * channels * (bits / 8));
  }
  return lengths;
}

/** dk.audio.clips() as { name: seconds }. */
function clipLengths(clips) {
  if (Array.isArray(clips)) return Object.fromEntries(clips.map((c) => [c.name, c.seconds ?? c.length ?? c.duration]));
  return { ...clips };
}

describe('playing in the page', () => {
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

  it('the juice station, played with taps, ends at the main menu', { timeout: 120000 }, async () => {
    const context = await newContext(browser);
    try {
      const { page, problems } = await openGame(context, server.url, { scene: '04MakeJuice' });
      await waitFrames(page, 1);
      await tap(page, 'OrangeButton');
      await waitShown(page, 'SugarButton', 150);
      await tap(page, 'SugarButton');
      await waitShown(page, 'IceButton', 150);
      await waitFrames(page, 30);
      await tap(page, 'IceButton');
      // The lid slides on; the switch answers once the hint shows.
      await waitShown(page, 'SwitchHint', 200);
      const sw = await pointOf(page, 'JugButton');
      await page.mouse.move(sw.x, sw.y);
      await page.mouse.down();
      await waitFrames(page, 2);
      await page.mouse.up();
      await waitShown(page, 'Glasses', 540);
      await waitFrames(page, 30);
      await tap(page, 'GlassCard3');
      await waitFrames(page, 30);
      for (const name of ['StrawButton', 'ChocoButton', 'CreamButton']) {
        await tap(page, name);
        await waitFrames(page, 5);
      }
      await tap(page, 'PlayBtn');
      await waitForScene(page, '01MainMenu', { timeout: 20000 });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('the brush dragged over the mud cleans it and ends the level', { timeout: 120000 }, async () => {
    const context = await newContext(browser, { touch: true });
    try {
      const { page, problems } = await openGame(context, server.url, { scene: '07MudCleaning' });
      await waitFrames(page, 1);
      const brush = await pointOf(page, 'Brush');
      await page.mouse.move(brush.x, brush.y);
      await page.mouse.down();
      // Held on each spot while it scrubs (the play's moveto and wait 2.7), in small moves.
      let at = brush;
      for (const spot of ['MudSpot1', 'MudSpot2', 'MudSpot3']) {
        const to = await pointOf(page, spot);
        for (let i = 1; i <= 20; ++i) {
          await page.mouse.move(at.x + (to.x - at.x) * i / 20, at.y + (to.y - at.y) * i / 20);
          await waitFrames(page, 1);
        }
        at = to;
        for (let f = 0; f < 170; f += 10) {   // small wiggles keep the brush scrubbing
          await page.mouse.move(to.x + ((f / 10) % 2 ? 3 : -3), to.y);
          await waitFrames(page, 10);
        }
      }
      await page.mouse.up();
      await waitShown(page, 'NextBtnMenu', 90);
      assert.equal((await stored(page)).level, 1, 'the level is not stored as done');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('the sound clips are there, at their lengths, after the first tap', { timeout: 60000 }, async () => {
    const context = await newContext(browser);
    try {
      const { page, problems } = await openGame(context, server.url, {});
      await page.mouse.click(5, 5);   // a tap anywhere unlocks the audio
      await page.waitForFunction(() => {
        const s = window.dk.audio && window.dk.audio.state();
        return s && s.unlocked && s.clipsTotal > 0 && s.clipsMade === s.clipsTotal;
      }, null, { timeout: 30000, polling: 50 }).catch(async () => {
        throw new Error(`the clips were not made: ${JSON.stringify(await page.evaluate(() => window.dk.audio?.state()))}`);
      });
      const state = await page.evaluate(() => window.dk.audio.state());
      assert.equal(state.context, 'running', 'the first tap did not start the sound');
      const clips = clipLengths(await page.evaluate(() => window.dk.audio.clips()));
      const expected = desktopClipLengths();
      assert.deepEqual(Object.keys(clips).sort(), Object.keys(expected).sort());
      for (const [name, seconds] of Object.entries(expected)) {
        assert.ok(Math.abs(clips[name] - seconds) < 0.002, `${name}: ${clips[name]} s in the page, ${seconds} s on the desktop`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('the back key opens and closes the exit panel as on the desktop, and never leaves the page', { timeout: 90000 }, async () => {
    const context = await newContext(browser);
    try {
      const { page, problems } = await openGame(context, server.url, {});
      const address = page.url();
      const exitPanel = () => shown(page, '@ExitGame');
      const consent = () => shown(page, '@PolicyAcceptBtn_OnClick');
      const back = async (how) => {
        if (how === 'Escape') await page.keyboard.press('Escape');
        else await page.goBack({ waitUntil: 'commit' }).catch(() => {});
        await waitFrames(page, 30);
      };
      await waitFrames(page, 1);
      assert.equal(await exitPanel(), false);
      // Over the first run's consent panel: the exit panel opens over it and closes again.
      const steps = [
        ['Escape', true, true],
        ['Escape', false, true],
        ['Escape', true, true],
        ['Escape', false, true],
      ];
      for (const [how, exit, stillAsking] of steps) {
        await back(how);
        assert.equal(await exitPanel(), exit, `after ${how}: exit panel`);
        assert.equal(await consent(), stillAsking, `after ${how}: the consent panel`);
      }
      await tap(page, '@PolicyAcceptBtn_OnClick');
      await waitFrames(page, 90);
      assert.equal(await consent(), false);
      // After consent: Escape and the browser's back button both toggle the exit panel.
      for (const [how, exit] of [['Escape', true], ['Escape', false], ['history', true], ['history', false]]) {
        await back(how);
        assert.equal(await exitPanel(), exit, `after consent, ${how}: exit panel`);
        assert.equal(page.url(), address, `the back key (${how}) left the page`);
      }
      // The panel's no button closes it; nothing has quit.
      await back('Escape');
      await tap(page, '@CheckExitPanel');
      await waitFrames(page, 30);
      assert.equal(await exitPanel(), false);
      assert.equal(await page.evaluate(() => window.dk.sceneName()), '01MainMenu');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
