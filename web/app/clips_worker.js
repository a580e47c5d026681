// SPDX-License-Identifier: GPL-3.0-or-later
// The game's clips made away from the page's main thread, so the first seconds of play never
// stall while the music is synthesised. The page hands over the module it has compiled; this
// worker makes an instance of its own and uses only its synthesiser (src/web/web_audio_api.cpp):
// each clip's samples go back as floats, in the order asked for.
//
// Messages in:  {type: 'start', module: WebAssembly.Module}, then {type: 'make', clips: [i, ...]}
// Messages out: {type: 'clip', index, data: Float32Array} for each clip, {type: 'failed', error}
import createDrinkKitchen from '../drink-kitchen.js';

let mod = null;
let failed = false;

function fail(error) {
  if (failed) return;
  failed = true;
  self.postMessage({ type: 'failed', error: String(error && error.message ? error.message : error) });
}

async function start(module) {
  mod = await createDrinkKitchen({
    printErr: () => {},
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), fail);
      return {};
    },
  });
}

function make(index) {
  const count = mod._dk_audio_clip_sample_count(index);
  const pointer = mod._dk_audio_clip_samples(index);
  if (!pointer) return null;
  const pcm = mod.HEAP16.subarray(pointer >> 1, (pointer >> 1) + count);  // after the call: memory may grow
  const data = new Float32Array(count);
  for (let i = 0; i < count; ++i) data[i] = pcm[i] / 32768;
  mod._dk_audio_clip_release(index);
  return data;
}

let ready = null;
self.onmessage = (event) => {
  const msg = event.data || {};
  if (msg.type === 'start') {
    ready = start(msg.module).catch(fail);
  } else if (msg.type === 'make' && ready) {
    ready.then(() => {
      if (failed) return;
      for (const index of msg.clips) {
        try {
          const data = make(index);
          if (data) self.postMessage({ type: 'clip', index, data }, [data.buffer]);
          else self.postMessage({ type: 'clip', index, data: null });
        } catch (e) {
          fail(e);
          return;
        }
      }
    });
  }
};
