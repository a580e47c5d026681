// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: the desktop program's screenshot of a frame, and how far the page's picture of the
// same frame is from it (mean absolute difference per colour channel, 0..255). The browser
// decodes both PNGs, so no image library is needed here.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { desktopProgram, sourceDir } from './game.mjs';

const run = promisify(execFile);

/** PNG of frame `frame` (1/60 s each) of `scene` from the desktop build: a first run, or
 *  with the settings kept in `dataDir`; in `lang` when given. */
export async function desktopShot(scene, frame, outFile, { dataDir: keptData, lang } = {}) {
  if (!fs.existsSync(desktopProgram)) {
    throw new Error(`no desktop program at ${desktopProgram} (build preset release, or set DK_DESKTOP)`);
  }
  const dataDir = keptData || fs.mkdtempSync(path.join(os.tmpdir(), 'dk-shot-'));
  try {
    await run(desktopProgram, ['--headless', '--scene', scene, '--screenshot', outFile, '--at', String(frame / 60),
      '--data-dir', dataDir, ...(lang ? ['--lang', lang] : [])], { env: { ...process.env, DK_ASSETS: path.join(sourceDir, 'assets') }, timeout: 60000 });
  } finally {
    if (!keptData) fs.rmSync(dataDir, { recursive: true, force: true });
  }
  return fs.readFileSync(outFile);
}

/** Mean absolute difference of red, green and blue between two PNGs of the same size, and
 *  the 40-pixel tile where they differ most, computed in `page` (any page of the browser). */
export async function meanDifference(page, pngA, pngB) {
  return page.evaluate(async ([a, b]) => {
    const decode = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) {
      return { sizes: [`${x.width}x${x.height}`, `${y.width}x${y.height}`] };
    }
    const sum = [0, 0, 0];
    // Also per square tile (all three channels together): a wrong or missing small part, such
    // as a line of text, hardly moves the whole picture's mean but stands out in its tile.
    const tile = 40;
    const cols = Math.ceil(x.width / tile);
    const tiles = new Float64Array(cols * Math.ceil(x.height / tile));
    const counts = new Uint32Array(tiles.length);
    for (let py = 0; py < x.height; ++py) {
      for (let px = 0; px < x.width; ++px) {
        const i = (py * x.width + px) * 4;
        const t = Math.floor(py / tile) * cols + Math.floor(px / tile);
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(x.data[i + c] - y.data[i + c]);
          sum[c] += d;
          tiles[t] += d / 3;
        }
        counts[t] += 1;
      }
    }
    let worst = { x: 0, y: 0, mean: 0 };
    tiles.forEach((v, t) => {
      const mean = v / counts[t];
      if (mean > worst.mean) worst = { x: (t % cols) * tile, y: Math.floor(t / cols) * tile, mean };
    });
    const n = x.width * x.height;
    return { channels: sum.map((s) => s / n), worstTile: worst };
  }, [pngA.toString('base64'), pngB.toString('base64')]);
}

/** With DK_SHOTS=DIR, keeps the pictures a test compared. */
export function keepShot(name, png) {
  const dir = process.env.DK_SHOTS;
  if (!dir) return;
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, name), png);
}

/** The smallest box ({x0, y0, x1, y1}) holding every pixel where two PNGs of the same size
 *  differ by more than `threshold` in a channel (null when none does). */
export async function differingBox(page, pngA, pngB, threshold = 48) {
  return page.evaluate(async ([a, b, limit]) => {
    const decode = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(bitmap, 0, 0);
      return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = await Promise.all([decode(a), decode(b)]);
    let box = null;
    for (let j = 0; j < x.height; ++j) {
      for (let i = 0; i < x.width; ++i) {
        const k = (j * x.width + i) * 4;
        if (Math.abs(x.data[k] - y.data[k]) > limit || Math.abs(x.data[k + 1] - y.data[k + 1]) > limit
            || Math.abs(x.data[k + 2] - y.data[k + 2]) > limit) {
          if (!box) box = { x0: i, y0: j, x1: i + 1, y1: j + 1 };
          box.x0 = Math.min(box.x0, i);
          box.y0 = Math.min(box.y0, j);
          box.x1 = Math.max(box.x1, i + 1);
          box.y1 = Math.max(box.y1, j + 1);
        }
      }
    }
    return box;
  }, [Buffer.from(pngA).toString('base64'), Buffer.from(pngB).toString('base64'), threshold]);
}
