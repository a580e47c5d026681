// SPDX-License-Identifier: GPL-3.0-or-later
// The game's service worker: on install it keeps every file of this version of the page in a
// cache of its own, then answers from that cache first, so the game starts with no network
// after the first visit. The build fills in the file list and a version made from the files'
// contents: a new version served is a new sw.js, which the browser installs beside the old one
// (the open game keeps its files) and which removes the old caches once it takes over.
'use strict';

const FILES = /*@FILES@*/[];
const VERSION = /*@VERSION@*/'dev';
const PREFIX = 'drink-kitchen-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // 'no-cache' asks the server about every file (a copy in the HTTP cache is used only when
    // the server says it is current): the cache must hold this version's files, never older ones.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' })));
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

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});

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
  if (new URL(request.url).pathname.endsWith('/' + POLICY)) return policy(request, cache);
  // The page's address carries test and kiosk switches (?scene=, ?kiosk=1): the page is one file.
  const page = request.mode === 'navigate' && /\/(index\.html)?$/.test(new URL(request.url).pathname);
  const hit = page ? await cache.match('index.html') : await cache.match(request, { ignoreSearch: true });
  if (hit) return hit;
  // A language's own fonts are not in the list (a page in another language never needs them):
  // kept the first time its page fetches them, for the offline copy.
  if (/\/fonts\/(scripts\/|[^/]*-vi\.woff2$)/.test(new URL(request.url).pathname)) {
    const response = await fetch(request);
    if (response.ok) await cache.put(request, response.clone());
    return response;
  }
  return fetch(request);
}
