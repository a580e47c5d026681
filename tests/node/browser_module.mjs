// SPDX-License-Identifier: GPL-3.0-or-later
// The browser module, loaded in node the way a page loads it (the ES module's factory, the wasm
// bytes handed over): every scene of the build starts from the scenes compiled into it, runs a
// second of frames and draws something. Usage: node browser_module.mjs <build/web> <scene>...
import fs from 'fs';
import path from 'path';
import { pathToFileURL } from 'url';

const [dir, ...scenes] = process.argv.slice(2);
const script = pathToFileURL(path.resolve(dir, 'drink-kitchen.js')).href;
const { default: createDrinkKitchen } = await import(script);
const module = await createDrinkKitchen({ wasmBinary: fs.readFileSync(path.join(dir, 'drink-kitchen.wasm')) });
let failed = 0;
for (const scene of scenes) {
  const rc = module.ccall('dk_probe_start', 'number', ['string'], [scene]);
  const frames = module._dk_probe_frames(60);
  const active = module.UTF8ToString(module._dk_probe_scene());
  const drawn = module._dk_probe_draw_commands();
  if (rc !== 0 || frames !== 60 || active !== scene || drawn < 3) {
    console.error(`${scene}: start ${rc}, ${frames} frames, active scene '${active}', ${drawn} draw commands`);
    failed++;
  }
}
const missing = module.ccall('dk_probe_start', 'number', ['string'], ['NoSuchScene']);
if (missing !== 1) {
  console.error(`an unknown scene started (${missing})`);
  failed++;
}
process.exit(failed ? 1 : 0);
