// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound in the browser. The module makes every clip with the game's own synthesiser
// (no sound is downloaded: the same samples as the desktop's WAV files) and plans each frame
// what plays on which of its voices, by the same rules as the desktop's mixer; this module only
// carries the plan out with WebAudio: one buffer a clip, one source and gain node a sounding
// voice, the fades as gain ramps.
//
// How web/app/main.js uses it:
//
//   import { createAudio } from './audio.js';
//   const audio = createAudio(module);  // module: what createDrinkKitchen() resolved to
//   // every animation frame, after dk_frame() or dk_run_frames():
//   audio.update();
//   window.dk.audio = audio;            // tests read dk.audio.clips()
//
// createAudio(module, options) returns an object with
//   update()           carries out the voice operations the module planned since the last call
//                      (nothing to do most frames). Call it every frame, heard or not: the
//                      module keeps the operations until then. The first call also starts
//                      making the clips, shortest first: by options.clipMaker when given (a
//                      worker: nothing of it on the main thread), else a few at a time
//                      between frames.
//   unlock()           from a user gesture: browsers let a page make sound only after one.
//                      Makes or resumes the AudioContext; harmless to call again. createAudio
//                      already listens for the gestures itself (see options.listen).
//   setHidden(hidden)  the page went out of sight or came back: the sound is suspended
//                      meanwhile. Also listened for (visibilitychange).
//   clips()            [{name, seconds}] of every clip made so far, seconds as its buffer
//                      counts them; all of the game's clips once `ready` has resolved.
//   ready              a Promise, resolved when every clip has been made.
//   state()            {unlocked, context: 'none' | 'suspended' | 'running' | 'closed',
//                      clipsMade, clipsTotal, sounding}, for tests and diagnostics.
// options:
//   listen             (default true) unlock on the first pointerdown, pointerup, touchend,
//                      click or keydown on the document, and follow its visibilitychange.
//   AudioContext       the constructor to use instead of the browser's (tests pass a stand-in).
//   clipMaker          makes the clips elsewhere: make(indices, onClip(index, Float32Array|null),
//                      onFail(error)); after a failure the clips left are made here instead.
//
// The module's side (src/web/web_audio_api.cpp): dk_audio_clip_count(), dk_audio_clip_name(i),
// dk_audio_sample_rate(), dk_audio_clip_sample_count(i), dk_audio_clip_samples(i) (16-bit,
// made on the call), dk_audio_clip_release(i), dk_audio_take_ops() and dk_audio_ops(): the
// operations, dk_audio_op_floats() floats each: kind, voice, clip index, loop, volume, fade
// seconds. Kinds: 0 start, 1 stop, 2 volume, 3 pause, 4 resume.

const START = 0;
const STOP = 1;
const VOLUME = 2;
const PAUSE = 3;
const RESUME = 4;

// Milliseconds of clip making a task may start within, so frames keep coming meanwhile.
const MAKING_BUDGET_MS = 8;
const GESTURES = ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown'];
// Voice numbers run 0..15 today; anything this far off is a broken operation, not a voice.
const MAX_VOICES = 64;

export function createAudio(module, options = {}) {
  const m = module;
  const listen = options.listen !== false && typeof document !== 'undefined';
  const Context = options.AudioContext || globalThis.AudioContext || globalThis.webkitAudioContext || null;
  const rate = m._dk_audio_sample_rate();
  const opFloats = m._dk_audio_op_floats();

  const clips = [];
  for (let i = 0, n = m._dk_audio_clip_count(); i < n; ++i) {
    clips.push({ name: m.UTF8ToString(m._dk_audio_clip_name(i)), samples: m._dk_audio_clip_sample_count(i),
                 data: null, buffer: null });
  }
  const voices = [];  // by voice number: null, or {clip, loop, volume, fade, source, gain, fadeEnd}
  let ctx = null;
  let unlocked = false;
  let hidden = listen ? document.hidden === true : false;
  let paused = false;  // the game's own pause (the house-ad card)
  let making = null;   // clip indices still to make, shortest first; null until started
  let warned = false;
  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });

  function warnOnce(what, error) {
    if (warned) return;
    warned = true;
    console.warn(`drink-kitchen: sound: ${what}: ${error && error.message ? error.message : error}`);
  }

  // ---- Clips

  function makeBuffer(clip) {
    if (!clip.data) return;
    try {
      if (ctx) {
        clip.buffer = ctx.createBuffer(1, clip.data.length, rate);
      } else if (typeof AudioBuffer === 'function') {
        clip.buffer = new AudioBuffer({ numberOfChannels: 1, length: clip.data.length, sampleRate: rate });
      } else {
        return;  // an older browser: made once there is a context
      }
      clip.buffer.copyToChannel(clip.data, 0);
      clip.data = null;
    } catch (e) {
      clip.buffer = null;
      warnOnce(`no buffer for ${clip.name}`, e);
    }
  }

  function makeClip(index) {
    const clip = clips[index];
    if (clip.data || clip.buffer) return;
    const pointer = m._dk_audio_clip_samples(index);
    if (!pointer) return;
    const pcm = m.HEAP16.subarray(pointer >> 1, (pointer >> 1) + clip.samples);  // after the call: memory may grow
    const data = new Float32Array(clip.samples);
    for (let i = 0; i < data.length; ++i) data[i] = pcm[i] / 32768;
    m._dk_audio_clip_release(index);
    clip.data = data;
    makeBuffer(clip);
  }

  function startMaking() {
    if (making) return;
    making = clips.map((c, i) => i).sort((a, b) => clips[a].samples - clips[b].samples);
    if (options.clipMaker) makeElsewhere();
    else setTimeout(makeSome, 0);
  }

  function takeMade(index, data) {
    const clip = clips[index];
    if (!clip || clip.data || clip.buffer) return;
    clip.data = data;
    makeBuffer(clip);
  }

  function makeElsewhere() {
    const asked = making.slice();
    let fellBack = false;
    options.clipMaker.make(asked, (index, data) => {
      if (fellBack) return;
      const at = making.indexOf(index);
      if (at >= 0) making.splice(at, 1);
      if (data) takeMade(index, data);
      startWaitingLoops();
      if (!making.length) resolveReady();
    }, (error) => {
      if (fellBack) return;
      fellBack = true;
      warnOnce('the clips are made on the page instead', error);
      if (making.length) setTimeout(makeSome, 0);
      else resolveReady();
    });
  }

  function makeSome() {
    const began = performance.now();
    do {
      makeClip(making.shift());
    } while (making.length && performance.now() - began < MAKING_BUDGET_MS);
    startWaitingLoops();
    if (making.length) setTimeout(makeSome, 0);
    else resolveReady();
  }

  // ---- Voices

  function silence(v) {
    const voice = voices[v];
    voices[v] = null;
    if (voice && voice.source) {
      try {
        voice.source.stop();
      } catch (e) { /* already ended */ }
    }
  }

  function sound(v) {
    const voice = voices[v];
    const buffer = clips[voice.clip] && clips[voice.clip].buffer;
    if (!ctx || !buffer) return;
    try {
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = voice.loop;
      const gain = ctx.createGain();
      const t = ctx.currentTime;
      if (voice.fade > 0) {
        gain.gain.setValueAtTime(0, t);
        gain.gain.linearRampToValueAtTime(voice.volume, t + voice.fade);
        voice.fadeEnd = t + voice.fade;
      } else {
        gain.gain.setValueAtTime(voice.volume, t);
      }
      source.connect(gain);
      gain.connect(ctx.destination);
      source.onended = () => {
        if (voices[v] && voices[v].source === source) voices[v].source = null;
      };
      source.start();
      voice.source = source;
      voice.gain = gain;
    } catch (e) {
      warnOnce(`cannot play ${clips[voice.clip].name}`, e);
    }
  }

  function start(v, clip, loop, volume, fade) {
    silence(v);
    voices[v] = { clip, loop, volume, fade, source: null, gain: null, fadeEnd: 0 };
    sound(v);  // without a context or a buffer yet: a loop starts once there is one (startWaitingLoops)
  }

  function stop(v, fade) {
    const voice = voices[v];
    if (!voice || !voice.source || !(fade > 0) || !ctx) {
      silence(v);
      return;
    }
    voices[v] = null;
    const t = ctx.currentTime;
    const g = voice.gain.gain;
    g.cancelScheduledValues(t);
    g.setValueAtTime(g.value, t);
    g.linearRampToValueAtTime(0, t + fade);
    voice.source.stop(t + fade);
  }

  function setVolume(v, volume) {
    const voice = voices[v];
    if (!voice) return;
    voice.volume = volume;
    if (!voice.gain) return;
    const t = ctx.currentTime;
    const g = voice.gain.gain;
    g.cancelScheduledValues(t);
    if (t < voice.fadeEnd) {  // still fading in: towards the new volume instead
      g.setValueAtTime(g.value, t);
      g.linearRampToValueAtTime(volume, voice.fadeEnd);
    } else {
      g.setValueAtTime(volume, t);
    }
  }

  // Loops the plan has going that could not sound when they started (no gesture yet, or their
  // clip was still being made): they join in now. A one-shot heard late would be wrong: not those.
  function startWaitingLoops() {
    if (!ctx) return;
    voices.forEach((voice, v) => {
      if (voice && voice.loop && !voice.source) sound(v);
    });
  }

  // ---- The context

  function applyRunning() {
    if (!ctx) return;
    const wanted = unlocked && !hidden && !paused;
    try {
      if (wanted && ctx.state !== 'running') ctx.resume().catch((e) => warnOnce('cannot resume', e));
      else if (!wanted && ctx.state === 'running') ctx.suspend().catch((e) => warnOnce('cannot suspend', e));
    } catch (e) {
      warnOnce('context', e);
    }
  }

  function unlock() {
    if (!ctx) {
      if (!Context) return;
      try {
        ctx = new Context();
      } catch (e) {
        warnOnce('no AudioContext', e);
        return;
      }
      clips.forEach(makeBuffer);  // those made before there was a context, in an older browser
      // Some browsers open the output only once something plays inside the gesture itself.
      try {
        const blank = ctx.createBufferSource();
        blank.buffer = ctx.createBuffer(1, 1, ctx.sampleRate);
        blank.connect(ctx.destination);
        blank.start();
      } catch (e) { /* nothing to open */ }
    }
    unlocked = true;
    applyRunning();
    startWaitingLoops();
    startMaking();
  }

  function setHidden(isHidden) {
    hidden = !!isHidden;
    applyRunning();
  }

  // ---- The module's operations

  function update() {
    startMaking();
    const count = m._dk_audio_take_ops();
    if (count <= 0) return;
    const f = m.HEAPF32;
    const base = m._dk_audio_ops() >> 2;
    for (let i = 0; i < count; ++i) {
      const at = base + i * opFloats;
      const kind = f[at];
      const v = f[at + 1] | 0;
      try {
        if (kind === PAUSE || kind === RESUME) {
          paused = kind === PAUSE;
          applyRunning();
        } else if (v >= 0 && v < MAX_VOICES) {
          if (kind === START) start(v, f[at + 2] | 0, f[at + 3] !== 0, f[at + 4], f[at + 5]);
          else if (kind === STOP) stop(v, f[at + 5]);
          else if (kind === VOLUME) setVolume(v, f[at + 4]);
        }
      } catch (e) {
        warnOnce('an operation failed', e);
      }
    }
  }

  // ---- Listening

  if (listen) {
    const onGesture = () => {
      unlock();
      if (ctx && ctx.state === 'running') GESTURES.forEach((g) => document.removeEventListener(g, onGesture, true));
    };
    GESTURES.forEach((g) => document.addEventListener(g, onGesture, true));
    document.addEventListener('visibilitychange', () => setHidden(document.hidden));
  }

  return {
    update,
    unlock,
    setHidden,
    ready,
    clips() {
      return clips.filter((c) => c.buffer || c.data)
        .map((c) => ({ name: c.name, seconds: c.buffer ? c.buffer.duration : c.data.length / rate }));
    },
    state() {
      return {
        unlocked,
        context: ctx ? ctx.state : 'none',
        clipsMade: clips.filter((c) => c.buffer || c.data).length,
        clipsTotal: clips.length,
        sounding: voices.filter((voice) => voice && voice.source).length,
      };
    },
  };
}
