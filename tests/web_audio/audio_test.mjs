// SPDX-License-Identifier: GPL-3.0-or-later
// web/app/audio.js under node, on stand-ins for the module and for WebAudio: the voice
// operations become the right sources, gains, ramps and stops; nothing sounds before the first
// gesture, and loops the game has going then join in; the page hidden or the game paused
// suspends the sound; every clip is made, converted and let go in the module.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { createAudio } = await import(pathToFileURL(path.join(here, '..', '..', 'web', 'app', 'audio.js')).href);

const START = 0, STOP = 1, VOLUME = 2, PAUSE = 3, RESUME = 4;

/** The module's audio C API over a small heap: three clips of a few samples each. */
function fakeModule() {
  const heap = new ArrayBuffer(1 << 16);
  const clips = [{ name: 'click', samples: [0, 16384, -32768, 32767] }, { name: 'music_tune', samples: [1, 2, 3, 4, 5, 6] },
                 { name: 'pop', samples: [100] }];
  const m = {
    HEAP16: new Int16Array(heap), HEAPF32: new Float32Array(heap),
    queued: [], released: [], made: [],
    UTF8ToString: (p) => clips[p - 1000].name,
    _dk_audio_sample_rate: () => 44100,
    _dk_audio_op_floats: () => 6,
    _dk_audio_clip_count: () => clips.length,
    _dk_audio_clip_name: (i) => 1000 + i,
    _dk_audio_clip_sample_count: (i) => clips[i].samples.length,
    _dk_audio_clip_samples(i) {
      m.made.push(clips[i].name);
      const at = 4096 + 256 * i;  // bytes
      m.HEAP16.set(clips[i].samples, at >> 1);
      return at;
    },
    _dk_audio_clip_release: (i) => m.released.push(clips[i].name),
    _dk_audio_take_ops() {
      m.HEAPF32.set(m.queued.flat(), 0);
      const n = m.queued.length;
      m.queued = [];
      return n;
    },
    _dk_audio_ops: () => 0,
  };
  m.op = (...floats) => m.queued.push(floats);
  return m;
}

/** Records what is asked of WebAudio, to a millionth (the module hands over 32-bit floats). */
const r = (x) => Math.round(x * 1e6) / 1e6;
class FakeParam {
  constructor() { this.value = 1; this.calls = []; }
  setValueAtTime(v, t) { this.value = v; this.calls.push(['set', r(v), r(t)]); }
  linearRampToValueAtTime(v, t) { this.calls.push(['ramp', r(v), r(t)]); }
  cancelScheduledValues(t) { this.calls.push(['cancel', r(t)]); }
}
class FakeContext {
  constructor() { this.state = 'suspended'; this.currentTime = 0; this.sampleRate = 48000; this.sources = []; this.calls = []; }
  createBuffer(channels, length, sampleRate) {
    return { length, sampleRate, duration: length / sampleRate, data: null, copyToChannel(d) { this.data = Float32Array.from(d); } };
  }
  createBufferSource() {
    const s = { buffer: null, loop: false, started: null, stopped: null, connect: (n) => { s.to = n; return n; },
                start(t = 0) { s.started = r(t); }, stop(t = 0) { s.stopped = r(t); } };
    this.sources.push(s);
    return s;
  }
  createGain() { return { gain: new FakeParam(), connect() {} }; }
  resume() { this.calls.push('resume'); this.state = 'running'; return Promise.resolve(); }
  suspend() { this.calls.push('suspend'); this.state = 'suspended'; return Promise.resolve(); }
}

/** An audio module with a context made on unlock; the fake context is `made.ctx`. */
function setup() {
  const m = fakeModule();
  const made = {};
  const Context = class extends FakeContext { constructor() { super(); made.ctx = this; } };
  const audio = createAudio(m, { listen: false, AudioContext: Context });
  return { m, audio, made };
}

/** The sources that got a clip (the unlock's blank one has a buffer of one sample of 48 kHz). */
const played = (ctx) => ctx.sources.filter((s) => s.buffer && s.buffer.sampleRate === 44100);

test('every clip is made, converted to floats, and let go in the module', async () => {
  const { m, audio, made } = setup();
  assert.deepEqual(audio.clips(), []);  // nothing made before the first frame
  audio.update();
  await audio.ready;
  assert.deepEqual(m.made, ['pop', 'click', 'music_tune']);  // shortest first
  assert.deepEqual(m.released.sort(), ['click', 'music_tune', 'pop']);
  assert.deepEqual(audio.clips().map((c) => c.name).sort(), ['click', 'music_tune', 'pop']);
  audio.unlock();
  const click = audio.clips().find((c) => c.name === 'click');
  assert.equal(click.seconds, 4 / 44100);
  m.op(START, 0, 0, 0, 1, 0);
  audio.update();
  assert.deepEqual(Array.from(played(made.ctx)[0].buffer.data), [0, 0.5, -1, 32767 / 32768]);
});

test('a clip maker elsewhere makes the clips, shortest first; after it fails the rest are made here', async () => {
  for (const failAfter of [Infinity, 1]) {
    const m = fakeModule();
    const asked = [];
    const clipMaker = {
      make(indices, onClip, onFail) {
        asked.push(...indices);
        indices.forEach((index, n) => queueMicrotask(() => {
          if (n >= failAfter) {
            if (n === failAfter) onFail(new Error('worker gone'));
            return;
          }
          onClip(index, Float32Array.from([n, 0.25]));
        }));
      },
    };
    const audio = createAudio(m, { listen: false, AudioContext: FakeContext, clipMaker });
    audio.update();
    await audio.ready;
    assert.deepEqual(asked, [2, 0, 1], 'shortest first');  // pop, click, music_tune
    assert.deepEqual(audio.clips().map((c) => c.name).sort(), ['click', 'music_tune', 'pop']);
    // Made elsewhere: the module's own synthesiser made only what the maker did not deliver.
    assert.deepEqual(m.made, failAfter === Infinity ? [] : ['click', 'music_tune'], `fail after ${failAfter}`);
  }
});

test('operations become sources, gains, ramps and stops', async () => {
  const { m, audio, made } = setup();
  audio.update();
  await audio.ready;
  audio.unlock();
  const ctx = made.ctx;
  assert.equal(ctx.state, 'running');
  ctx.currentTime = 10;
  m.op(START, 2, 1, 1, 0.5, 0.08);  // a loop fading in
  m.op(START, 3, 0, 0, 0.25, 0);    // a one-shot at once
  audio.update();
  const [loop, shot] = played(ctx);
  assert.equal(loop.loop, true);
  assert.equal(loop.buffer.length, 6);
  assert.deepEqual(loop.to.gain.calls, [['set', 0, 10], ['ramp', 0.5, 10.08]]);
  assert.equal(shot.loop, false);
  assert.deepEqual(shot.to.gain.calls, [['set', 0.25, 10]]);
  assert.deepEqual(audio.state().sounding, 2);

  ctx.currentTime = 10.04;
  m.op(VOLUME, 2, -1, 0, 0.2, 0);  // while still fading in: towards the new volume
  ctx.currentTime = 10.04;
  audio.update();
  assert.deepEqual(loop.to.gain.calls.slice(2), [['cancel', 10.04], ['set', 0, 10.04], ['ramp', 0.2, 10.08]]);
  ctx.currentTime = 11;
  m.op(VOLUME, 3, -1, 0, 0, 0);  // after it: at once
  audio.update();
  assert.deepEqual(shot.to.gain.calls.slice(1), [['cancel', 11], ['set', 0, 11]]);

  m.op(STOP, 2, -1, 0, 0, 0.08);  // a loop fades out, then stops
  m.op(START, 3, 2, 0, 1, 0);     // a new sound on a voice replaces what played there
  audio.update();
  assert.deepEqual(loop.to.gain.calls.slice(-2), [['set', 0, 11], ['ramp', 0, 11.08]]);
  assert.equal(loop.stopped, 11.08);
  assert.equal(shot.stopped, 0);
  assert.equal(played(ctx).length, 3);
  m.op(STOP, 3, -1, 0, 0, 0);
  m.op(STOP, 9, -1, 0, 0, 0);    // a voice that plays nothing
  m.op(VOLUME, 200, -1, 0, 1, 0); // no such voice
  audio.update();
  assert.equal(played(ctx)[2].stopped, 0);
  assert.equal(audio.state().sounding, 0);
});

test('nothing sounds before the first gesture; the loops going then join in', async () => {
  const { m, audio, made } = setup();
  m.op(START, 0, 1, 1, 0.5, 0.08);  // the menu's music
  m.op(START, 1, 0, 0, 1, 0);       // a click
  audio.update();
  assert.equal(made.ctx, undefined);  // no context without a gesture
  await audio.ready;
  audio.unlock();
  const sounds = played(made.ctx);
  assert.equal(sounds.length, 1);  // the music, not the click that is long past
  assert.equal(sounds[0].loop, true);
  assert.deepEqual(sounds[0].to.gain.calls, [['set', 0, 0], ['ramp', 0.5, 0.08]]);
  audio.unlock();  // again: nothing new
  assert.equal(played(made.ctx).length, 1);
});

test('a loop whose clip is not made yet starts when it is', async () => {
  const { m, audio, made } = setup();
  audio.unlock();  // a gesture before the first frame: making starts here
  m.op(START, 5, 1, 1, 1, 0.08);
  audio.update();
  await audio.ready;
  assert.equal(played(made.ctx).filter((s) => s.loop).length, 1);
});

test('the page hidden or the game paused suspends the sound', async () => {
  const { m, audio, made } = setup();
  audio.setHidden(true);
  audio.unlock();  // a gesture while hidden (rare) unlocks, but stays quiet
  const ctx = made.ctx;
  assert.equal(ctx.state, 'suspended');
  audio.setHidden(false);
  assert.equal(ctx.state, 'running');
  m.op(PAUSE, -1, -1, 0, 0, 0);
  audio.update();
  assert.equal(ctx.state, 'suspended');
  audio.setHidden(true);
  audio.setHidden(false);  // shown again, the game still paused: still quiet
  assert.equal(ctx.state, 'suspended');
  m.op(RESUME, -1, -1, 0, 0, 0);
  audio.update();
  assert.equal(ctx.state, 'running');
  await audio.ready;
  assert.deepEqual(audio.state(), { unlocked: true, context: 'running', clipsMade: 3, clipsTotal: 3, sounding: 0 });
});

test('the first gesture on the document unlocks; visibility is followed', async () => {
  const doc = new EventTarget();
  doc.hidden = false;
  globalThis.document = doc;
  try {
    const m = fakeModule();
    let ctx;
    const Context = class extends FakeContext { constructor() { super(); ctx = this; } };
    const audio = createAudio(m, { AudioContext: Context });
    assert.equal(audio.state().context, 'none');
    doc.dispatchEvent(new Event('pointerup'));
    assert.equal(ctx.state, 'running');
    doc.hidden = true;
    doc.dispatchEvent(new Event('visibilitychange'));
    assert.equal(ctx.state, 'suspended');
    doc.hidden = false;
    doc.dispatchEvent(new Event('visibilitychange'));
    assert.equal(ctx.state, 'running');
    audio.update();
    await audio.ready;
  } finally {
    delete globalThis.document;
  }
});

test('a browser without WebAudio plays nothing and breaks nothing', async () => {
  const m = fakeModule();
  const audio = createAudio(m, { listen: false, AudioContext: null });
  m.op(START, 0, 0, 0, 1, 0);
  audio.update();
  audio.unlock();
  await audio.ready;
  assert.equal(audio.state().context, 'none');
  assert.equal(audio.clips().length, 3);
});
