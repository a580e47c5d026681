// SPDX-License-Identifier: GPL-3.0-or-later
// A cheap tablet as the measurements and the timing tests see it: 1024x768 CSS pixels at 2
// device pixels each, touch, 150 ms of network latency, 1.6 Mbit/s down, the processor slowed
// 4 times (Chromium's own network and CPU throttling, through the debugging protocol), and what
// a page can tell about its first seconds: paints, the first game frame, long tasks, input.

export const TABLET = { width: 1024, height: 768, scale: 2, touch: true, latencyMs: 150, downKbit: 1600, upKbit: 750, cpu: 4 };
export const DESKTOP = { width: 1280, height: 720, scale: 1, touch: false, latencyMs: 0, downKbit: 0, upKbit: 0, cpu: 1 };

/** Throttles `page` as `profile` says (before its navigation). Returns the CDP session. */
export async function throttle(context, page, profile) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  if (profile.latencyMs || profile.downKbit) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: profile.latencyMs,
      downloadThroughput: profile.downKbit ? (profile.downKbit * 1000) / 8 : -1,
      uploadThroughput: profile.upKbit ? (profile.upKbit * 1000) / 8 : -1,
    });
  }
  if (profile.cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  await cdp.send('Performance.enable');
  return cdp;
}

/** The main thread's busy time so far, in seconds (Chromium's TaskDuration metric). */
export async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration')?.value ?? NaN;
}

/** How much of `ms` of wall time the page's main thread is busy, 0..1. */
export async function busyShare(cdp, page, ms) {
  const a = await taskSeconds(cdp);
  const t0 = Date.now();
  await page.waitForTimeout(ms);
  const b = await taskSeconds(cdp);
  return (b - a) / ((Date.now() - t0) / 1000);
}

/** Installed before the page's own scripts: records paints, the first game frame, every long
 *  task and the input events' durations (Event Timing) on the page's clock. */
export function recordTimeline() {
  const t = { longTasks: [], events: [], paints: {}, readyAt: null };
  window.dkTimeline = t;
  const observe = (type, fn, extra = {}) => {
    try {
      new PerformanceObserver((list) => list.getEntries().forEach(fn)).observe({ type, buffered: true, ...extra });
    } catch { /* not in this browser */ }
  };
  observe('longtask', (e) => t.longTasks.push({ start: e.startTime, ms: e.duration }));
  // Long animation frames with what they spent their time on (script, rendering).
  t.longFrames = [];
  observe('long-animation-frame', (e) => t.longFrames.push({
    start: e.startTime, ms: e.duration, blocking: e.blockingDuration, render: e.renderStart ? e.startTime + e.duration - e.renderStart : 0,
    style: e.styleAndLayoutStart ? e.startTime + e.duration - e.styleAndLayoutStart : 0,
    scripts: (e.scripts || []).map((x) => `${x.invoker || x.name} ${Math.round(x.duration)}`).join('; '),
  }));
  observe('paint', (e) => { t.paints[e.name] = e.startTime; });
  observe('event', (e) => t.events.push({ type: e.name, start: e.startTime, ms: e.duration,
    processingStart: e.processingStart }), { durationThreshold: 16 });
  document.addEventListener('dk-ready', () => { t.readyAt = performance.now(); }, { once: true });
}

export const median = (xs) => {
  const s = xs.filter((x) => Number.isFinite(x)).sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
