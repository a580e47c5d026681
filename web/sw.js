// SPDX-License-Identifier: GPL-3.0-or-later
// The game's service worker: the page starts with no network after the first visit. On install
// it keeps the page itself (everything but the pictures) in a cache of its own; the pictures
// are kept as the page fetches them, scene by scene, and the rest in the background once the
// page asks (web/app/page.js, after the first picture), one file at a time. It answers from
// its cache first. The build fills in the file lists and a version made from the files'
// contents: a new version served is a new sw.js, which the browser installs beside the old one
// (the open game keeps its files) and which takes over once the old page is gone, or when the
// page asks for it at a visit to the main menu; it then removes the old caches.
'use strict';

const FILES = /*@FILES@*/[];
const VERSION = /*@VERSION@*/'dev';
const PREFIX = 'drink-kitchen-';
const CACHE = PREFIX + VERSION;
// Kept at install: the page. The pictures (assets/sprites/) come as the page needs them.
const FIRST = FILES.filter((f) => !f.startsWith('assets/sprites/'));
const LISTED = new Set(FILES);
const base = new URL('./', self.location.href);

/** The path of a request inside the page's folder, or null when it is not one of ours. */
function pathOf(url) {
  const u = new URL(url);
  if (u.origin !== base.origin || !u.pathname.startsWith(base.pathname)) return null;
  return decodeURIComponent(u.pathname.slice(base.pathname.length));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // 'no-cache' asks the server about every file (a copy in the HTTP cache is used only when
    // the server says it is current): the cache must hold this version's files, never older ones.
    await cache.addAll(FIRST.map((f) => new Request(f, { cache: 'no-cache' })));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    // The first visit's page is controlled at once, so what it fetches later comes from here.
    await self.clients.claim();
  })());
});

// One download a file at a time, whoever asks for it (the page, the background keeping).
const fetching = new Map();

/** The file from the network into the cache, then its response from there (or, when it
 *  cannot be kept, the network's answer to this request). Every response body is read to its
 *  end by someone: a body left unread would keep the download, and this worker, busy. */
async function fetchAndKeep(path, request) {
  let pending = fetching.get(path);
  if (!pending) {
    pending = (async () => {
      const response = await fetch(new Request(path, { cache: 'no-cache' }));
      if (!response.ok || response.type !== 'basic') {
        await response.arrayBuffer().catch(() => {});
        return false;
      }
      await (await caches.open(CACHE)).put(path, response);
      return true;
    })().finally(() => fetching.delete(path));
    fetching.set(path, pending);
  }
  const kept = await pending;
  const hit = kept && (await (await caches.open(CACHE)).match(path));
  return hit || fetch(request || path);
}

// The host's settings-policy.json may change at any time: asked of the server first, and the
// last answer kept, so that a school's tablet without network still keeps to it.
const POLICY = 'settings-policy.json';

async function policy(request, cache) {
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(POLICY, response.clone());
    else if (response.status === 404) await cache.delete(POLICY);
    return response;
  } catch (e) {
    // No network: the last policy seen, or none (an empty answer, as a host without one).
    return (await cache.match(POLICY)) || new Response(null, { status: 204 });
  }
}

async function answer(request) {
  const cache = await caches.open(CACHE);
  const path = pathOf(request.url);
  if (path === POLICY) return policy(request, cache);
  // The page's address carries test and kiosk switches (?scene=, ?kiosk=1): the page is one file.
  const page = request.mode === 'navigate' && (path === '' || path === 'index.html');
  const hit = page ? await cache.match('index.html') : await cache.match(request, { ignoreSearch: true });
  if (hit) return hit;
  if (path !== null && LISTED.has(path) && !new URL(request.url).search) return fetchAndKeep(path, request);
  // A language's own fonts are not in the list (a page in another language never needs them):
  // kept the first time its page fetches them, for the offline copy.
  if (path !== null && /^fonts\/(scripts\/|[^/]*-vi\.woff2$)/.test(path)) return fetchAndKeep(path, request);
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});

/** Keeps every listed file the cache lacks, one after another. */
async function keepAll() {
  const cache = await caches.open(CACHE);
  for (const path of FILES) {
    if (await cache.match(path)) continue;
    try {
      await fetchAndKeep(path);
    } catch {
      return;  // the network went: the next visit asks again
    }
  }
}

async function status() {
  const cache = await caches.open(CACHE);
  let kept = 0;
  for (const path of FILES) if (await cache.match(path)) ++kept;
  return { version: VERSION, kept, total: FILES.length };
}

let keeping = null;
self.addEventListener('message', (event) => {
  const msg = event.data || {};
  if (msg.dk === 'keep') {
    if (!keeping) keeping = keepAll().finally(() => { keeping = null; });
    event.waitUntil(keeping);
  } else if (msg.dk === 'status') {
    event.waitUntil(status().then((s) => event.ports[0]?.postMessage(s)));
  } else if (msg.dk === 'take') {
    event.waitUntil(self.skipWaiting());
  }
});
