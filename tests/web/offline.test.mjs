// SPDX-License-Identifier: GPL-3.0-or-later
// What the page keeps: the consent stored in the browser survives a reload; a host's
// settings-policy.json presets and locks the settings of every visit; after the first visit the
// service worker starts the game with the network gone; a new version served replaces the
// cached one cleanly.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { openGame, pageUrl, sourceDir, tap, until, waitFrames, waitReady, watchProblems, webRoot } from './lib/game.mjs';
import { desktopShot, keepShot, meanDifference } from './lib/pictures.mjs';

const SETTINGS_KEY = 'drink-kitchen/settings.json';
const CONFIG_KEY = 'drink-kitchen/config.json';

async function storedSettings(page) {
  const text = await page.evaluate((k) => localStorage.getItem(k), SETTINGS_KEY);
  return text === null ? null : JSON.parse(text);
}

/** Resolves once the page is controlled by an active worker whose cache is filled: the page
 *  at install, the pictures kept in the background after the first frame. */
async function waitOffline(page) {
  await until(page, async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !reg.active || reg.active.state !== 'activated' || !navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (!names.some((n) => n.startsWith('drink-kitchen-'))) return false;
    const copy = await window.dk.offlineCopy();
    return copy && copy.total > 0 && copy.kept === copy.total;
  }, null, { what: 'an active service worker with every file kept' });
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

describe('the page across visits', () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser?.close(); });

  it('the consent tick closes the panel, and the stored consent survives a reload', { timeout: 90000 }, async () => {
    const server = await serve(webRoot);
    const context = await newContext(browser);
    const shotDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dk-web-consent-'));
    try {
      const { page, problems } = await openGame(context, server.url, {});
      assert.equal(await page.evaluate(() => window.dk.sceneName()), '01MainMenu');
      assert.equal((await storedSettings(page))?.accept ?? 0, 0, 'a first run has no consent stored');
      await tap(page, '@PolicyAcceptBtn_OnClick');
      await waitFrames(page, 90);   // the panel's hide animation
      assert.equal(await page.evaluate(() => window.dk.screenPointOf('@PolicyAcceptBtn_OnClick')), null,
        'the consent panel is still up');
      assert.equal((await storedSettings(page))?.accept, 1);

      // After the reload the menu opens without the panel: the same picture as the desktop's
      // menu with consent given.
      const frame = 60;
      await page.goto(pageUrl(server.url, { stopAt: frame }));
      await waitReady(page, { stopAt: frame });
      assert.equal((await storedSettings(page))?.accept, 1);
      assert.equal(await page.evaluate(() => window.dk.screenPointOf('@PolicyAcceptBtn_OnClick')), null,
        'the consent panel came back after a reload');
      const dataDir = fs.mkdtempSync(path.join(shotDir, 'data-'));
      fs.writeFileSync(path.join(dataDir, 'settings.json'), JSON.stringify({ accept: 1 }));
      const desktop = await desktopShot('01MainMenu', frame, path.join(shotDir, 'menu.png'), { dataDir });
      const shot = await page.screenshot({ type: 'png' });
      keepShot('consent_reload.page.png', shot);
      const diff = await meanDifference(page, shot, desktop);
      assert.ok(!diff.sizes && Math.max(...diff.channels) <= 4,
        `the reloaded menu is not the desktop's menu after consent (${JSON.stringify(diff)})`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await server.close();
      fs.rmSync(shotDir, { recursive: true, force: true });
    }
  });

  it("a host's settings-policy.json presets every visit and its locked keys hold over the visitor's storage", { timeout: 90000 }, async () => {
    const policy = { consent: true, ads: 'off', play_limit_minutes: 30, locked: ['consent', 'ads'] };
    const server = await serve(webRoot, { extra: { 'settings-policy.json': JSON.stringify(policy) } });
    const context = await newContext(browser);
    try {
      const { page, problems } = await openGame(context, server.url, {});
      const accepted = () => page.evaluate(() => window.dk.screenPointOf('@PolicyAcceptBtn_OnClick'));
      assert.equal(await accepted(), null, 'the school gave the consent: the panel does not ask');
      assert.equal((await storedSettings(page))?.accept, 1);
      const first = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), CONFIG_KEY));
      assert.equal(first.ads, 'off');
      assert.equal(first.play_limit_minutes, 30, 'a preset the visitor has not changed');

      // The visitor's own storage says otherwise, and its progress is gone: the locked consent
      // still holds after a reload.
      await page.evaluate(([c, s]) => {
        localStorage.setItem(c, JSON.stringify({ ads: 'on', consent: false }));
        localStorage.removeItem(s);
      }, [CONFIG_KEY, SETTINGS_KEY]);
      await page.reload({ waitUntil: 'load' });
      await waitReady(page, {}, 20000, problems);
      assert.equal(await accepted(), null, 'the consent panel came back over a locked consent');
      assert.equal((await storedSettings(page))?.accept, 1);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await server.close();
    }
  });

  it('after the first visit the game starts with the network switched off', { timeout: 90000 }, async () => {
    const server = await serve(webRoot);
    const context = await newContext(browser);
    try {
      const { page } = await openGame(context, server.url, {});
      await waitOffline(page);
      server.online = false;
      await context.setOffline(true);

      const problems = watchProblems(page);
      await page.reload({ waitUntil: 'load' });
      await waitReady(page, {}, 20000, problems);
      assert.equal(await page.evaluate(() => window.dk.sceneName()), '01MainMenu');
      await waitFrames(page, 30);
      assert.deepEqual(problems, []);

      // Another scene, whose pictures the first visit never showed, comes from the cache too.
      const other = await context.newPage();
      const otherProblems = watchProblems(other);
      await other.goto(pageUrl(server.url, { scene: '04MakeJuice' }), { waitUntil: 'load' });
      await waitReady(other, {}, 20000, otherProblems);
      await waitFrames(other, 60);
      assert.deepEqual(await other.evaluate(() => window.dk.missingImages()), []);
      assert.deepEqual(otherProblems, []);
    } finally {
      await context.close();
      await server.close();
    }
  });

  it('a new version served replaces the cached one once the old page is gone', { timeout: 120000 }, async () => {
    // A copy of the page to change: one sprite gets a new comment, the worker is made again.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'dk-web-update-'));
    fs.cpSync(webRoot, copy, { recursive: true });
    const sprite = findSprite(copy);
    const server = await serve(copy);
    const context = await newContext(browser);
    try {
      const first = await openGame(context, server.url, {});
      await waitOffline(first.page);
      const [oldCache] = await cacheNames(first.page);

      fs.appendFileSync(path.join(copy, sprite), '\n<!-- version two -->\n');
      execFileSync('/usr/bin/python3', [path.join(sourceDir, 'scripts', 'web_page.py'), 'sw', '--root', copy,
        '--template', path.join(sourceDir, 'web', 'sw.js')]);

      // The open game keeps its version: the new worker waits beside the old one.
      await first.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await until(first.page, async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null,
        { what: 'the new version\'s worker' });
      const seenByOld = await first.page.evaluate((s) => fetch(s).then((r) => r.text()), sprite);
      assert.ok(!seenByOld.includes('version two'), 'the open game got a file of the new version');

      // Once no page uses the old version, the next visit runs the new one from a new cache.
      await first.page.close();
      const second = await openGame(context, server.url, {});
      await until(second.page, async (old) => {
        const names = await caches.keys();
        return names.length === 1 && names[0] !== old && names[0].startsWith('drink-kitchen-');
      }, oldCache, { what: 'the new cache in place of the old one' });
      const seenByNew = await second.page.evaluate((s) => fetch(s).then((r) => r.text()), sprite);
      assert.ok(seenByNew.includes('version two'), 'the new version\'s file is not served');
      assert.deepEqual(second.problems, []);
    } finally {
      await context.close();
      await server.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
});

function findSprite(root) {
  const dir = path.join(root, 'assets', 'sprites');
  const stack = [dir];
  while (stack.length) {
    const d = stack.pop();
    for (const e of fs.readdirSync(d, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) stack.push(p);
      else if (e.name.endsWith('.svg')) return path.relative(root, p).split(path.sep).join('/');
    }
  }
  throw new Error(`no sprite under ${dir}`);
}
