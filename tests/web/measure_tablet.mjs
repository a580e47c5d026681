// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a cheap tablet and at rest, in headless Chromium (not a test: it prints figures).
//
//   node tests/web/measure_tablet.mjs [--runs N] [--server play|plain|test] [--only NAME,...] [--root DIR]
//
// --root DIR      another build's folder (an older build, to compare with); build/web by default
// --server play   (default) what `./play web` serves: scripts/serve_web.py
//          plain  a plain static server that compresses nothing (python3 -m http.server)
//          test   the tests' own server (tests/web/lib/server.mjs, gzip made on the fly)
//
// Parts (--only): tablet   first visits on the tablet profile (lib/profile.mjs): first paint,
//                          first game frame, long tasks and frames drawn in the 6 s after it,
//                          how soon the consent tick answers a tap made as it is drawn, bytes
//                          on the wire; the median of N runs
//                 idle     the main thread's busy share at rest: the first screen at 1024x768
//                          2x and 1280x720 1x, the milkshake station at 2x (no throttling)
//                 desktop  the desktop profile's first visit: navigation to the first frame
import { spawn } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { pageUrl, sourceDir, webRoot as builtRoot } from './lib/game.mjs';
import { DESKTOP, TABLET, busyShare, median, recordTimeline, throttle } from './lib/profile.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const runs = Number(option('--runs', 5));
const serverKind = option('--server', 'play');
const parts = option('--only', 'tablet,idle,desktop').split(',');
const AFTER_MS = 6000;
const webRoot = path.resolve(option('--root', builtRoot));

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function startServer(kind) {
  if (kind === 'test') return serve(webRoot);
  const port = await freePort();
  const cmd = kind === 'plain'
    ? ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', webRoot]
    : [path.join(sourceDir, 'scripts', 'serve_web.py'), '--port', String(port), '--root', webRoot];
  const child = spawn('/usr/bin/python3', cmd, { stdio: ['ignore', 'ignore', 'ignore'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    const up = await fetch(url).then(() => true, () => false);
    if (up) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  return { url, close: async () => { child.kill(); } };
}

/** Counts the animation frames the page gets (it is only drawn on those). */
function countFrames() {
  window.dkFrames = [];
  const step = (t) => { window.dkFrames.push(t); requestAnimationFrame(step); };
  requestAnimationFrame(step);
}

async function tabletVisit(browser, server) {
  const context = await newContext(browser, TABLET);
  await context.addInitScript(recordTimeline);
  await context.addInitScript(countFrames);
  const page = await context.newPage();
  const cdp = await throttle(context, page, TABLET);
  let wire = 0;
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
  let wireAtReady = null;
  await page.goto(pageUrl(server.url), { waitUntil: 'commit' });
  await page.waitForFunction(() => window.dkTimeline?.readyAt !== null, null, { timeout: 90000, polling: 20 });
  wireAtReady = wire;
  // A child's tap on the consent tick as soon as it shows.
  const tick = await page.evaluate(() => window.dk.screenPointOf('@PolicyAcceptBtn_OnClick'));
  const tappedAt = await page.evaluate(() => performance.now());
  if (tick) await page.touchscreen.tap(tick.x, tick.y);
  const readyAt = await page.evaluate(() => window.dkTimeline.readyAt);
  const wait = readyAt + AFTER_MS - (await page.evaluate(() => performance.now()));
  if (wait > 0) await page.waitForTimeout(wait);
  const t = await page.evaluate(() => ({ ...window.dkTimeline, frames: window.dkFrames }));
  await context.close();
  const inWindow = (s) => s >= t.readyAt && s < t.readyAt + AFTER_MS;
  const tasks = t.longTasks.filter((x) => inWindow(x.start) || (x.start < t.readyAt && x.start + x.ms > t.readyAt));
  const frames = t.frames.filter(inWindow);
  const tap = t.events.filter((e) => e.start >= tappedAt - 50 && /^pointer(down|up)$|^click$|^touch/.test(e.type));
  return {
    firstPaint: t.paints['first-paint'] ?? NaN,
    firstContentfulPaint: t.paints['first-contentful-paint'] ?? NaN,
    ready: t.readyAt,
    longestTask: tasks.reduce((m, x) => Math.max(m, x.ms), 0),
    longTasks: tasks.length,
    fps: frames.length / (AFTER_MS / 1000),
    // The worst second: fewest frames in any whole second of the window.
    worstSecondFps: Math.min(...[0, 1, 2, 3, 4, 5].map((s) => frames.filter((f) => f >= t.readyAt + s * 1000 && f < t.readyAt + (s + 1) * 1000).length)),
    tapMs: tick ? tap.reduce((m, e) => Math.max(m, e.ms), 0) : NaN,  // 0: every event under 16 ms
    tapEvents: tap.map((e) => `${e.type} ${e.ms}`).join(', '),
    wireAtReady,
    wireAll: wire,
  };
}

async function idleShare(browser, server, { width, height, scale, scene, settleMs = 4000, ms = 5000 }) {
  const context = await newContext(browser, { width, height, scale });
  const page = await context.newPage();
  const cdp = await throttle(context, page, DESKTOP);
  await page.goto(pageUrl(server.url, scene ? { scene } : {}));
  await page.waitForFunction(() => window.dkReady === true, null, { timeout: 60000 });
  await page.waitForTimeout(settleMs);
  const share = await busyShare(cdp, page, ms);
  await context.close();
  return share;
}

async function desktopVisit(browser, server) {
  const context = await newContext(browser, DESKTOP);
  await context.addInitScript(recordTimeline);
  const page = await context.newPage();
  await page.goto(pageUrl(server.url), { waitUntil: 'commit' });
  await page.waitForFunction(() => window.dkTimeline?.readyAt !== null, null, { timeout: 60000, polling: 10 });
  const t = await page.evaluate(() => window.dkTimeline);
  await context.close();
  return { ready: t.readyAt, firstPaint: t.paints['first-paint'] ?? NaN };
}

const f0 = (x) => (Number.isFinite(x) ? x.toFixed(0) : '-');
const list = (xs, f = f0) => xs.map(f).join(', ');
const server = await startServer(serverKind);
console.log(`Served by: ${serverKind} (${server.url})`);
try {
  if (parts.includes('tablet')) {
    const browser = await launchBrowser({ deviceScale: TABLET.scale });
    const rs = [];
    for (let i = 0; i < runs; ++i) rs.push(await tabletVisit(browser, server));
    await browser.close();
    const m = (k) => median(rs.map((r) => r[k]));
    console.log(`Tablet profile, cold, median of ${runs}:`);
    console.log(`  first paint            ${f0(m('firstPaint'))} ms (${list(rs.map((r) => r.firstPaint))}); first contentful ${f0(m('firstContentfulPaint'))} ms`);
    console.log(`  first game frame       ${f0(m('ready'))} ms (${list(rs.map((r) => r.ready))})`);
    console.log(`  longest task in the ${AFTER_MS / 1000} s after it: ${f0(m('longestTask'))} ms (${list(rs.map((r) => r.longestTask))}); tasks over 50 ms: ${list(rs.map((r) => r.longTasks))}`);
    console.log(`  frames a second after it: ${m('fps').toFixed(1)} (${list(rs.map((r) => r.fps), (x) => x.toFixed(1))}); worst second ${list(rs.map((r) => r.worstSecondFps))}`);
    console.log(`  the consent tick tapped as it shows: answered in ${f0(m('tapMs'))} ms (${list(rs.map((r) => r.tapMs))}; 0 = under 16 ms)`);
    console.log(`  events of the tap, last run: ${rs[rs.length - 1].tapEvents || 'all under 16 ms'}`);
    console.log(`  on the wire: ${(m('wireAtReady') / 1024).toFixed(1)} KB before the first frame, ${(m('wireAll') / 1024).toFixed(1)} KB in the first ${AFTER_MS / 1000} s after it`);
  }
  if (parts.includes('idle')) {
    for (const [label, o] of [['first screen 1024x768 at 2x', { width: 1024, height: 768, scale: 2 }],
      ['first screen 1280x720 at 1x', { width: 1280, height: 720, scale: 1 }],
      ['milkshake station 1024x768 at 2x', { width: 1024, height: 768, scale: 2, scene: '03MakeMilkShake', settleMs: 12000 }]]) {
      const browser = await launchBrowser({ deviceScale: o.scale });
      const shares = [];
      for (let i = 0; i < Math.min(runs, 3); ++i) shares.push(await idleShare(browser, server, o));
      await browser.close();
      console.log(`At rest, ${label}: main thread busy ${(median(shares) * 100).toFixed(1)} % (${list(shares, (x) => (x * 100).toFixed(1))})`);
    }
  }
  if (parts.includes('desktop')) {
    const browser = await launchBrowser();
    const rs = [];
    for (let i = 0; i < runs; ++i) rs.push(await desktopVisit(browser, server));
    await browser.close();
    console.log(`Desktop profile, cold: first frame ${f0(median(rs.map((r) => r.ready)))} ms (${list(rs.map((r) => r.ready))}), first paint ${f0(median(rs.map((r) => r.firstPaint)))} ms`);
  }
} finally {
  await server.close();
}
