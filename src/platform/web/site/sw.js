// Keeps the site and its disc, so that it works offline after the first visit.
// shelfdex-disc web writes the site's version in, so a changed site is fetched anew.
'use strict';
const CACHE = 'shelfdex-@SITE_VERSION@';
const PROGRAM = ['./', 'index.html', 'page.css', 'page.js', 'shelfdex.js', 'shelfdex.wasm', 'manifest.webmanifest',
                 'icon-192.png', 'icon-512.png'];

async function keep(cache, url) {
  try {
    const r = await fetch(url, { cache: 'no-cache' });
    if (r.ok) await cache.put(url, r);
  } catch (err) {
    // Kept at its first use instead.
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(PROGRAM.map((url) => keep(cache, url)));
    let listing = [];
    try {
      const r = await fetch('disc/files.json', { cache: 'no-cache' });
      if (r.ok) {
        await cache.put('disc/files.json', r.clone());
        listing = await r.json();
      }
    } catch (err) {
      listing = [];
    }
    await Promise.all(listing.map((f) => keep(cache, 'disc/' + encodeURIComponent(f.name))));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The cache first; what it lacks (another disc of the site) is kept as it is fetched.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok && response.status === 200) await cache.put(request, response.clone());
    return response;
  })());
});
