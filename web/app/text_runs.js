// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's rules for texts in the scripts with fonts of their own
// (src/platform/text_runs.cpp), for the page: which script each character is in, where a line
// may break, and the order a line's runs are shown in when it reads right to left. The
// browser then shapes each run in its script's font.

const inRange = (c, lo, hi) => c >= lo && c <= hi;

export const COMMON = 'common';

/** The script of one character (a code point): its font's face name, or COMMON. */
export function scriptOf(c) {
  if (inRange(c, 0x0590, 0x05ff) || inRange(c, 0xfb1d, 0xfb4f)) return 'hebrew';
  if (inRange(c, 0x0600, 0x06ff) || inRange(c, 0x0750, 0x077f) || inRange(c, 0x08a0, 0x08ff) || inRange(c, 0xfb50, 0xfdff) ||
      inRange(c, 0xfe70, 0xfeff)) return 'arabic';
  if (inRange(c, 0x0900, 0x097f) || inRange(c, 0xa8e0, 0xa8ff)) return 'devanagari';
  if (inRange(c, 0x0980, 0x09ff)) return 'bengali';
  if (inRange(c, 0x0e00, 0x0e7f)) return 'thai';
  if (inRange(c, 0x1100, 0x11ff) || inRange(c, 0x3130, 0x318f) || inRange(c, 0xac00, 0xd7af)) return 'hangul';
  if (inRange(c, 0x3040, 0x30ff) || inRange(c, 0x31f0, 0x31ff)) return 'kana';
  if (inRange(c, 0x2e80, 0x2fdf) || inRange(c, 0x3000, 0x303f) || inRange(c, 0x3400, 0x4dbf) || inRange(c, 0x4e00, 0x9fff) ||
      inRange(c, 0xf900, 0xfaff) || inRange(c, 0xff00, 0xffef)) return 'han';
  return COMMON;
}

const isRtlScript = (s) => s === 'arabic' || s === 'hebrew';

/** Whether texts in `language` ("ar", "he_IL") read right to left. */
export function languageReadsRightToLeft(language) {
  const code = String(language).split(/[_\-.@]/)[0];
  return ['ar', 'he', 'fa', 'ur', 'yi', 'ps', 'sd', 'ug', 'dv'].includes(code);
}

/** The font face that draws a script in `language` (Chinese characters in its forms). */
export function faceOf(script, language) {
  if (script === 'kana') return 'cjk-jp';
  if (script === 'hangul') return 'cjk-kr';
  if (script === 'han') {
    const code = String(language).slice(0, 2);
    if (code === 'ja') return 'cjk-jp';
    if (code === 'ko') return 'cjk-kr';
    return language === 'zh_TW' || language === 'zh_HK' ? 'cjk-tc' : 'cjk-sc';
  }
  return script;
}

/** The faces the texts of `language` are drawn in, besides DejaVu Sans. */
export function facesOfLanguage(language) {
  const code = String(language).slice(0, 2);
  const byCode = { ar: 'arabic', he: 'hebrew', hi: 'devanagari', bn: 'bengali', th: 'thai', ja: 'cjk-jp', ko: 'cjk-kr' };
  if (byCode[code]) return [byCode[code]];
  if (code === 'zh') return [faceOf('han', language)];
  return [];
}

export const codePoints = (s) => Array.from(s, (ch) => ch.codePointAt(0));

export function needsScriptFonts(text) {
  for (const ch of text) if (scriptOf(ch.codePointAt(0)) !== COMMON) return true;
  return false;
}

const CLOSING = new Set(codePoints('、。，．：；！？）」』】〕〉》｝］…ー々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ・'));
const OPENING = new Set(codePoints('（「『【〔〈《｛［'));
const breaksAround = (c) => { const s = scriptOf(c); return s === 'han' || s === 'kana'; };

export function isMark(c) {
  return inRange(c, 0x0300, 0x036f) || inRange(c, 0x0591, 0x05c7) || inRange(c, 0x064b, 0x065f) || c === 0x0670 ||
    inRange(c, 0x06d6, 0x06ed) || inRange(c, 0x0900, 0x0903) || inRange(c, 0x093a, 0x094f) || inRange(c, 0x0951, 0x0957) ||
    inRange(c, 0x0962, 0x0963) || inRange(c, 0x0981, 0x0983) || c === 0x09bc || inRange(c, 0x09be, 0x09cd) || c === 0x09d7 ||
    inRange(c, 0x09e2, 0x09e3) || c === 0x0e31 || inRange(c, 0x0e34, 0x0e3a) || inRange(c, 0x0e47, 0x0e4e) ||
    inRange(c, 0x3099, 0x309a) || c === 0x200c || c === 0x200d;
}

export const isBreakSpace = (c) => c === 0x20 || c === 0x09 || c === 0x200b;

/** Whether a line may break before code point i of `cs`. */
export function mayBreakBefore(cs, i) {
  if (i <= 0 || i >= cs.length) return false;
  const prev = cs[i - 1];
  const c = cs[i];
  if (isBreakSpace(c)) return false;
  if (isBreakSpace(prev)) return true;
  if (isMark(c)) return false;
  if (!breaksAround(prev) && !breaksAround(c)) return false;
  return !CLOSING.has(c) && !OPENING.has(prev) && !codePoints('!?:,.)').includes(c);
}

/** Whether a word too wide for its line may be cut before code point i. */
export function mayCutBefore(cs, i) {
  if (i <= 0 || i >= cs.length) return false;
  return !isMark(cs[i]) && ![0x094d, 0x09cd, 0x0e40, 0x0e41, 0x0e42, 0x0e43, 0x0e44].includes(cs[i - 1]);
}

function strongDirection(c) {
  const s = scriptOf(c);
  if (isRtlScript(s)) return isMark(c) ? 0 : 1;
  if (s !== COMMON) return -1;
  const latin = inRange(c, 0x61, 0x7a) || inRange(c, 0x41, 0x5a) || inRange(c, 0x30, 0x39) ||
    (c >= 0xc0 && c !== 0xd7 && c !== 0xf7 && c < 0x2000);
  return latin && !isMark(c) ? -1 : 0;
}

function reverseBlocks(runs, inBlock) {
  for (let i = 0; i < runs.length;) {
    let j = i;
    while (j < runs.length && inBlock(runs[j])) ++j;
    const block = runs.slice(i, j).reverse();
    runs.splice(i, j - i, ...block);
    i = j === i ? i + 1 : j;
  }
}

/** The runs ({begin, end, script, rtl}) of cs[begin, end) from left to right, as the desktop's. */
export function visualRuns(cs, begin, end, rtlLine) {
  const rtl = new Array(end - begin).fill(false);
  for (let i = begin; i < end;) {
    const d = strongDirection(cs[i]);
    if (d !== 0) {
      rtl[i - begin] = d > 0;
      ++i;
      continue;
    }
    let j = i;
    while (j < end && strongDirection(cs[j]) === 0) ++j;
    const before = i > begin ? (rtl[i - 1 - begin] ? 1 : -1) : 0;
    const after = j < end ? strongDirection(cs[j]) : 0;
    const r = before !== 0 && before === after ? before > 0 : rtlLine;
    for (let k = i; k < j; ++k) rtl[k - begin] = isMark(cs[k]) && k > begin ? rtl[k - 1 - begin] : r;
    i = j;
  }
  const runs = [];
  for (let i = begin; i < end; ++i) {
    if (cs[i] === 0x200b) continue;
    let s = scriptOf(cs[i]);
    const last = runs[runs.length - 1];
    if (s === COMMON && isMark(cs[i]) && last && last.end === i) s = last.script;
    // A space between two words of a script is shaped with them: one run a phrase.
    if (cs[i] === 0x20 && last && last.end === i && last.script !== COMMON && i + 1 < end && scriptOf(cs[i + 1]) === last.script) {
      s = last.script;
    }
    const r = rtl[i - begin];
    if (last && last.end === i && last.script === s && last.rtl === r) last.end = i + 1;
    else runs.push({ begin: i, end: i + 1, script: s, rtl: r });
  }
  if (!rtlLine) {
    reverseBlocks(runs, (x) => x.rtl);
    return runs;
  }
  runs.reverse();
  reverseBlocks(runs, (x) => !x.rtl);
  return runs;
}

/**
 * The lines of a text as the desktop cuts them: [begin, end) code point ranges with trailing
 * spaces left out; `width(begin, end)` measures a range as shown.
 */
export function scriptLines(cs, wrap, width) {
  const trimmed = (b, e) => {
    while (e > b && (isBreakSpace(cs[e - 1]) || cs[e - 1] === 0x0a || cs[e - 1] === 0x0d)) --e;
    return e;
  };
  const lines = [];
  for (let at = 0; ;) {
    let hard = at;
    if (wrap > 0) while (hard < cs.length && cs[hard] !== 0x0a) ++hard;
    else hard = cs.length;
    let b = at;
    do {
      let end = hard;
      if (wrap > 0 && width(b, trimmed(b, hard)) > wrap) {
        end = b;
        for (let i = b + 1; i < hard; ++i) {
          if (!mayBreakBefore(cs, i)) continue;
          if (width(b, trimmed(b, i)) > wrap) break;
          end = i;
        }
        if (end === b) {
          end = b + 1;
          for (let i = b + 2; i < hard && width(b, trimmed(b, i)) <= wrap; ++i) if (mayCutBefore(cs, i)) end = i;
        }
      }
      lines.push({ begin: b, end: trimmed(b, end) });
      b = end;
      while (b < hard && isBreakSpace(cs[b])) ++b;
    } while (b < hard);
    if (hard >= cs.length) break;
    at = hard + 1;
  }
  return lines;
}
