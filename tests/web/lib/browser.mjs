// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's Chromium, headless, driven through playwright-core (whose own browser downloads are
// not used): found through $CHROMIUM or on PATH.
import fs from 'node:fs';
import path from 'node:path';

const { chromium } = await import('playwright-core').catch(() => {
  throw new Error('no playwright-core in tests/web/node_modules: run scripts/setup.sh (it runs npm ci there)');
});

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch { /* not here */ }
    }
  }
  throw new Error('no Chromium: install Debian\'s chromium package or set CHROMIUM to the browser');
}

/** `deviceScale` makes the browser's screen one of that many device pixels a CSS pixel (its
 *  contexts must ask for the same deviceScaleFactor): emulation alone changes
 *  devicePixelRatio but not the canvas's device-pixel box the page sizes itself by. */
export async function launchBrowser({ deviceScale } = {}) {
  const args = [
    '--force-color-profile=srgb',     // pictures compared byte for byte with the desktop's PNGs
    '--hide-scrollbars',
    '--mute-audio',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (deviceScale) args.push(`--force-device-scale-factor=${deviceScale}`);
  // The browser's sandbox refuses to start as root (CI containers run as root).
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args, timeout: 30000 });
}

/** A fresh profile (no storage, no service worker) with the game's usual screen. */
export async function newContext(browser, { width = 1280, height = 720, scale = 1, touch = false } = {}) {
  return browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: scale,
    hasTouch: touch,
    serviceWorkers: 'allow',
  });
}
