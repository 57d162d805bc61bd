// Keeps the game for offline play: every file of the page is stored at the
// first visit and served from there; a new build (a new version) replaces them.
// The rest (a language's font, fetched when the language is chosen, the
// icons, the other languages' manifests) is kept as it first comes.
'use strict';
const CACHE = 'zarnok-@VERSION@';
const FILES = ['./', @FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zarnok-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
      if (response.status === 200) c.put(request, response.clone()).catch(() => {});
      return response;
    }))));
});
