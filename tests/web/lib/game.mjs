// SPDX-License-Identifier: GPL-3.0-or-later
// The game's page as a test sees it: where things are, how to open the page and wait for its
// first frame, what went wrong on the way (console errors, failed requests, missing pictures),
// and taps and drags on named objects through window.dk.screenPointOf.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(process.env.DK_SOURCE_DIR || path.join(here, '..', '..', '..'));
export const webRoot = path.resolve(process.env.DK_WEB_ROOT || path.join(sourceDir, 'build', 'web'));
export const desktopProgram = process.env.DK_DESKTOP || path.join(sourceDir, 'build', 'release', 'src', 'app', 'drink-kitchen');

/** Scene names in the order of the build list. */
export function sceneNames() {
  const list = JSON.parse(fs.readFileSync(path.join(sourceDir, 'assets', 'scenes', 'build.json'), 'utf8'));
  if (!Array.isArray(list) || list.length === 0) throw new Error('assets/scenes/build.json lists no scenes');
  return list;
}

export function pageUrl(base, params = {}) {
  const url = new URL('index.html', base);
  for (const [k, v] of Object.entries(params)) url.searchParams.set(k, String(v));
  return url.href;
}

/** A host's settings-policy.json beside the page is optional: asking for it and finding none
 *  is how every page starts where nobody put one. */
const optionalPolicy = (url) => /\/settings-policy\.json(\?|$)/.test(url || '');

/** Records what a page reports going wrong: console errors, uncaught exceptions, failed and
 *  refused requests. */
export function watchProblems(page) {
  const problems = [];
  page.on('console', (msg) => {
    if (msg.type() === 'error' && !(optionalPolicy(msg.location()?.url) && /\b404\b/.test(msg.text()))) {
      problems.push(`console error: ${msg.text()}`);
    }
  });
  page.on('pageerror', (err) => problems.push(`uncaught: ${err.message}`));
  page.on('requestfailed', (req) => problems.push(`request failed: ${req.url()} (${req.failure()?.errorText})`));
  page.on('response', (res) => {
    if (res.status() >= 400 && !(res.status() === 404 && optionalPolicy(res.url()))) problems.push(`HTTP ${res.status()}: ${res.url()}`);
  });
  return problems;
}

/** Opens the page and waits for its first drawn frame (window.dkReady), or with `stopAt` for
 *  the frozen frame (window.dkStopped). */
export async function openGame(context, base, params = {}, { timeout = 20000 } = {}) {
  const page = await context.newPage();
  const problems = watchProblems(page);
  await page.goto(pageUrl(base, params), { waitUntil: 'load', timeout });
  await waitReady(page, params, timeout, problems);
  return { page, problems };
}

export async function waitReady(page, params = {}, timeout = 20000, problems = []) {
  const flag = params.stopAt !== undefined ? 'dkStopped' : 'dkReady';
  try {
    await page.waitForFunction((f) => window[f] === true, flag, { timeout, polling: 50 });
  } catch (e) {
    throw new Error(`the page never set window.${flag} (${problems.join('; ') || 'no error reported'})`);
  }
}

/** The object's place on the page in CSS pixels; waits for it to be shown. */
export async function pointOf(page, name, { timeout = 10000 } = {}) {
  const handle = await page.waitForFunction((n) => window.dk.screenPointOf(n), name, { timeout, polling: 50 })
    .catch(() => { throw new Error(`'${name}' is not on the screen`); });
  return handle.jsonValue();
}

export async function tap(page, name, options) {
  const p = await pointOf(page, name, options);
  await page.mouse.click(p.x, p.y);
  return p;
}

/** Presses on `from` (a name or a point), moves in steps to `to`, releases there. */
export async function drag(page, from, to, { steps = 20 } = {}) {
  const a = typeof from === 'string' ? await pointOf(page, from) : from;
  const b = typeof to === 'string' ? await pointOf(page, to) : to;
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    await page.waitForTimeout(16);
  }
  await page.mouse.up();
}

export async function sceneName(page) {
  return page.evaluate(() => window.dk.sceneName());
}

export async function waitForScene(page, name, { timeout = 15000 } = {}) {
  await page.waitForFunction((n) => window.dk.sceneName() === n, name, { timeout, polling: 50 })
    .catch(async () => { throw new Error(`scene '${name}' never came (at '${await sceneName(page)}')`); });
}

/** Waits `frames` of the game's own frames (not wall time: a slow machine runs fewer). */
export async function waitFrames(page, frames, { timeout = 30000 } = {}) {
  const start = await page.evaluate(() => window.dk.frameCount());
  await page.waitForFunction((n) => window.dk.frameCount() >= n, start + frames, { timeout, polling: 16 });
}

/** Polls `fn` (which may be async, unlike waitForFunction's predicates) in the page until it
 *  gives a true value; returns that value. With `navigates`, the page may load again while it
 *  is asked: a question cut short by that counts as not yet. */
export async function until(page, fn, arg, { timeout = 30000, interval = 100, what = 'the condition', navigates = false } = {}) {
  const end = Date.now() + timeout;
  const cutShort = (e) => {
    if (navigates && /context was destroyed|navigat/i.test(String(e?.message))) return false;
    throw e;
  };
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(cutShort);
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what} did not come within ${timeout} ms`);
    await new Promise((r) => setTimeout(r, interval));
  }
}
