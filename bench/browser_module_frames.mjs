// SPDX-License-Identifier: GPL-3.0-or-later
// A frame's core work (update + draw list for a 1280x720 canvas) in the browser module, timed
// in node's V8 (the engine of Chromium): the module loaded as a page loads it, each scene
// started and run for a warm-up second, then per-frame times over 600 frames.
//   node bench/browser_module_frames.mjs [build/web] [scene...]
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const [dir = 'build/web', ...asked] = process.argv.slice(2);
const scenes = asked.length ? asked
  : JSON.parse(fs.readFileSync(path.join(dir, 'assets/scenes/build.json'), 'utf8'));
const t0 = performance.now();
const { default: createDrinkKitchen } = await import(pathToFileURL(path.resolve(dir, 'drink-kitchen.js')).href);
const m = await createDrinkKitchen({ wasmBinary: fs.readFileSync(path.join(dir, 'drink-kitchen.wasm')) });
console.log(`module compiled and started in ${(performance.now() - t0).toFixed(1)} ms`);
console.log('scene              start ms   median ms   p95 ms   max ms   commands');
for (const scene of scenes) {
  const s0 = performance.now();
  if (m.ccall('dk_probe_start', 'number', ['string'], [scene]) !== 0) continue;
  const start = performance.now() - s0;
  m._dk_probe_frames(60);
  const times = [];
  for (let i = 0; i < 600; i++) {
    const f0 = performance.now();
    m._dk_probe_frames(1);
    times.push(performance.now() - f0);
  }
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(3);
  console.log(`${scene.padEnd(18)} ${start.toFixed(1).padStart(8)} ${at(0.5).padStart(11)} ${at(0.95).padStart(8)} ${at(1).padStart(8)} ${String(m._dk_probe_draw_commands()).padStart(10)}`);
}
