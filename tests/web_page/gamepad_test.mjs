// SPDX-License-Identifier: GPL-3.0-or-later
// The page's gamepads (web/app/gamepad.js) on a stand-in for the browser's navigator: what a
// pad's buttons and stick give as the game's keys, frame by frame.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { Gamepads } = await import(pathToFileURL(path.join(here, '../../web/app/gamepad.js')).href);

const A = 0x10100, BACK = 27, UP = 273, DOWN = 274, RIGHT = 275, LEFT = 276;

function pad(index, pressed = [], axes = [0, 0]) {
  const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: pressed.includes(i), value: pressed.includes(i) ? 1 : 0 }));
  return { index, connected: true, buttons, axes };
}

test('a button gives its key once, when it goes down', () => {
  const nav = { pads: [] };
  nav.getGamepads = () => nav.pads;
  const g = new Gamepads(nav);
  const frames = [
    [[], []],
    [[pad(0, [0])], [A]],        // plugged in with A held: a press
    [[pad(0, [0])], []],         // still held: nothing more
    [[pad(0, [])], []],
    [[pad(0, [1, 15])], [BACK, RIGHT]],
    [[pad(0, []), pad(1, [12])], [UP]],  // a second pad, plugged in later
    [[null, pad(1, [12, 13])], [DOWN]],  // the first pulled out
  ];
  for (const [pads, keys] of frames) {
    nav.pads = pads;
    assert.deepEqual(g.poll(), keys);
  }
});

test('the stick moves once a push, however it trembles, until it is let go', () => {
  const nav = { pads: [] };
  nav.getGamepads = () => nav.pads;
  const g = new Gamepads(nav);
  const xs = [0.3, 0.6, 0.4, 0.9, 0.3, 0.1, 0.7, -0.8, -0.2, -0.6];
  const want = [[], [RIGHT], [], [], [], [], [RIGHT], [], [], [LEFT]];
  xs.forEach((x, i) => {
    nav.pads = [pad(0, [], [x, 0])];
    assert.deepEqual(g.poll(), want[i], `x = ${x} (frame ${i})`);
  });
  nav.pads = [pad(0, [], [0, -0.9])];
  assert.deepEqual(g.poll(), [UP]);
});

test('a browser without the Gamepad API gives no keys', () => {
  assert.deepEqual(new Gamepads({}).poll(), []);
});
