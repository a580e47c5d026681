// SPDX-License-Identifier: GPL-3.0-or-later
// The page's rules for texts in other scripts (web/app/text_runs.js) are the desktop's
// (src/platform/text_runs.cpp, whose test has the same cases): where lines break, the order a
// line's runs show in, the fonts the languages fetch.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { codePoints, facesOfLanguage, mayBreakBefore, mayCutBefore, scriptLines, visualRuns } from '../../web/app/text_runs.js';

const breaks = (text) => {
  const cs = codePoints(text);
  return cs.map((c, i) => (mayBreakBefore(cs, i) ? '|' : '') + String.fromCodePoint(c)).join('');
};

test('lines break where each script allows, as on the desktop', () => {
  const cases = [
    ['Leave the kitchen?', 'Leave |the |kitchen?'],
    ['请大人输入答案。', '请|大|人|输|入|答|案。'],
    ['点盾牌（图标）', '点|盾|牌|（图|标）'],
    ['キッチンから出ますか？', 'キッ|チ|ン|か|ら|出|ま|す|か？'],
    ['부엌에서 나갈까요?', '부엌에서 |나갈까요?'],
    ['ออก\u200Bจาก\u200Bครัว ไหม', 'ออก\u200B|จาก\u200B|ครัว |ไหม'],
    ['Drink Kitchen：隐私', 'Drink |Kitchen：|隐|私'],
  ];
  for (const [text, expected] of cases) assert.equal(breaks(text), expected, text);
  assert.equal(mayCutBefore(codePoints('निशान'), 1), false);
  assert.equal(mayCutBefore(codePoints('निशान'), 2), true);
  assert.equal(mayCutBefore(codePoints('स्व'), 2), false);
  assert.equal(mayCutBefore(codePoints('เกม'), 1), false);
});

test('right-to-left lines show in reading order with names kept whole, as on the desktop', () => {
  const shown = (text, rtl) => {
    const cs = codePoints(text);
    return visualRuns(cs, 0, cs.length, rtl).map((r) => {
      const part = cs.slice(r.begin, r.end);
      return String.fromCodePoint(...(r.rtl ? part.reverse() : part));
    }).join('');
  };
  const cases = [
    ['שלום Drink Kitchen!', true, '!Drink Kitchen םולש'],
    ['Drink Kitchen: מדיניות פרטיות', true, 'תויטרפ תוינידמ :Drink Kitchen'],
    ['בכתובת games@pebblecup-games.com. הגרסה', true, 'הסרגה .games@pebblecup-games.com תבותכב'],
    ['Hi שלום עולם there', false, 'Hi םלוע םולש there'],
    ['Leave the kitchen?', false, 'Leave the kitchen?'],
  ];
  for (const [text, rtl, expected] of cases) assert.equal(shown(text, rtl), expected, text);
});

test('lines are filled greedily and a word wider than the line is cut', () => {
  const cs = codePoints('aa bb cc');
  const width = (b, e) => e - b;  // one pixel a character
  assert.deepEqual(scriptLines(cs, 5, width), [{ begin: 0, end: 5 }, { begin: 6, end: 8 }]);
  assert.deepEqual(scriptLines(codePoints('abcdef'), 4, width), [{ begin: 0, end: 4 }, { begin: 4, end: 6 }]);
  assert.deepEqual(scriptLines(codePoints('ab\ncd'), 10, width), [{ begin: 0, end: 2 }, { begin: 3, end: 5 }]);
});

test('a language fetches its script\'s fonts only', () => {
  assert.deepEqual(facesOfLanguage('en'), []);
  assert.deepEqual(facesOfLanguage('vi'), []);
  assert.deepEqual(facesOfLanguage('ar'), ['arabic']);
  assert.deepEqual(facesOfLanguage('zh_TW'), ['cjk-tc']);
  assert.deepEqual(facesOfLanguage('zh_CN'), ['cjk-sc']);
  assert.deepEqual(facesOfLanguage('ja'), ['cjk-jp']);
});
