// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements of the built page in headless Chromium (not a test: it prints figures).
//
//   node tests/web/measure.mjs [--out DIR] [--runs N] [--lang CODE]
//
// - what a first visit downloads, gzipped as the server sends it (service worker included)
// - from navigation to the first drawn main-menu frame, cold (first visit) and warm (offline copy)
// - the core's frame time (update + draw list) in "03MakeMilkShake", and the frames a second held
// - screenshots of the page at 1280x720, 1024x768 (tablet) and 844x390 (phone, landscape)
import fs from 'node:fs';
import path from 'node:path';
import { serve } from './lib/server.mjs';
import { launchBrowser, newContext } from './lib/browser.mjs';
import { pageUrl, until, waitFrames, webRoot } from './lib/game.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const outDir = path.resolve(option('--out', path.join(webRoot, '..', 'web-measure')));
const runs = Number(option('--runs', 5));
const lang = option('--lang', '');  // the page's ?lang=, else the browser's languages
fs.mkdirSync(outDir, { recursive: true });

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;

// The moment of the first drawn frame, on the page's own clock (0 = navigation start).
const READY_CLOCK = () => {
  document.addEventListener('dk-ready', () => { window.dkReadyAt = performance.now(); }, { once: true });
};

async function firstVisit(browser, server) {
  const context = await newContext(browser);
  await context.addInitScript(READY_CLOCK);
  const page = await context.newPage();
  server.log.length = 0;
  await page.goto(pageUrl(server.url, lang ? { lang } : {}));
  await page.waitForFunction(() => window.dkReadyAt !== undefined, null, { timeout: 30000 });
  const readyMs = await page.evaluate(() => window.dkReadyAt);
  // The offline copy is part of the first visit: wait for the worker to have filled it.
  await until(page, async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    return !!(reg && reg.active && reg.active.state === 'activated');
  }, null, { what: 'the service worker', timeout: 60000 });
  await page.waitForLoadState('networkidle');
  const log = [...server.log];
  // A warm start: the same profile again, from the worker's cache.
  const warm = [];
  for (let i = 0; i < runs; ++i) {
    await page.reload();
    await page.waitForFunction(() => window.dkReadyAt !== undefined, null, { timeout: 30000 });
    warm.push(await page.evaluate(() => window.dkReadyAt));
  }
  await context.close();
  return { readyMs, log, warm };
}

function downloads(log) {
  const byPath = new Map();
  for (const e of log) {
    if (e.status !== 200) continue;
    const wire = /\.(png|woff2)$/.test(e.path) ? e.bytes : e.gzipBytes;
    byPath.set(e.path, (byPath.get(e.path) || 0) + wire);
  }
  const total = [...byPath.values()].reduce((a, b) => a + b, 0);
  const groups = new Map();
  for (const [p, n] of byPath) {
    const group = p.startsWith('assets/sprites/') ? 'assets/sprites/*' : p.startsWith('assets/scenes/') ? 'assets/scenes/*'
      : p.startsWith('icons/') ? 'icons/*' : p.startsWith('fonts/') ? 'fonts/*' : p;
    groups.set(group, (groups.get(group) || 0) + n);
  }
  const requests = log.filter((e) => e.status === 200).length;
  return { total, groups: [...groups].sort((a, b) => b[1] - a[1]), requests, files: byPath.size };
}

async function frameTimes(browser, scene, seconds) {
  // Served cross-origin isolated: performance.now() in steps of microseconds, not 0.1 ms.
  const server = await serve(webRoot, { isolated: true });
  const context = await newContext(browser);
  const page = await context.newPage();
  await page.goto(pageUrl(server.url, { scene }));
  await page.waitForFunction(() => window.dkReady === true, null, { timeout: 30000 });
  await waitFrames(page, 60);
  const start = await page.evaluate(() => ({ frames: window.dk.frameCount(), t: performance.now() }));
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => ({ frames: window.dk.frameCount(), t: performance.now(), core: window.dk.coreFrameMs() }));
  const isolated = await page.evaluate(() => window.crossOriginIsolated);
  await context.close();
  await server.close();
  if (!isolated) console.log('(the page was not cross-origin isolated: frame times are in 0.1 ms steps)');
  const fps = (end.frames - start.frames) / ((end.t - start.t) / 1000);
  return { fps, core: Array.from(end.core || []) };
}

async function screenshots(server) {
  const sizes = [
    { name: 'desktop-1280x720', width: 1280, height: 720, scale: 1, touch: false },
    { name: 'tablet-1024x768', width: 1024, height: 768, scale: 2, touch: true },
    { name: 'phone-844x390', width: 844, height: 390, scale: 3, touch: true },
  ];
  const files = [];
  for (const s of sizes) {
    const browser = await launchBrowser({ deviceScale: s.scale });
    const context = await newContext(browser, s);
    const page = await context.newPage();
    await page.goto(pageUrl(server.url, { stopAt: 120, ...(lang ? { lang } : {}) }));
    await page.waitForFunction(() => window.dkStopped === true, null, { timeout: 30000 });
    const file = path.join(outDir, `${s.name}.png`);
    await page.screenshot({ path: file });
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('game');
      return { css: [c.clientWidth, c.clientHeight], backing: [c.width, c.height] };
    });
    files.push({ file, canvas });
    await browser.close();
  }
  return files;
}

const server = await serve(webRoot);
const browser = await launchBrowser();
try {
  const cold = [];
  let visit;
  for (let i = 0; i < runs; ++i) {
    visit = await firstVisit(browser, server);
    cold.push(visit.readyMs);
  }
  const d = downloads(visit.log);
  console.log(`First visit: ${kb(d.total)} gzipped over the wire (${d.files} files, ${d.requests} full responses)`);
  for (const [g, n] of d.groups) console.log(`  ${kb(n).padStart(10)}  ${g}`);
  console.log(`Navigation to the first main-menu frame: median ${median(cold).toFixed(0)} ms cold ` +
    `(${cold.map((x) => x.toFixed(0)).join(', ')}), ${median(visit.warm).toFixed(0)} ms from the offline copy`);

  const shake = await frameTimes(browser, '03MakeMilkShake', 10);
  if (shake.core.length) {
    console.log(`03MakeMilkShake core frame: median ${median(shake.core).toFixed(3)} ms, ` +
      `95th percentile ${quantile(shake.core, 0.95).toFixed(3)} ms, max ${Math.max(...shake.core).toFixed(3)} ms ` +
      `(${shake.core.length} frames)`);
  } else {
    console.log('03MakeMilkShake core frame: the page gave no core frame times');
  }
  console.log(`03MakeMilkShake frames a second held: ${shake.fps.toFixed(1)}`);

  for (const s of await screenshots(server)) {
    console.log(`Screenshot ${s.file} (canvas ${s.canvas.css.join('x')} CSS px, ${s.canvas.backing.join('x')} pixels)`);
  }
} finally {
  await browser.close();
  await server.close();
}
