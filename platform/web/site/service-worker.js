// The page offline: every file of one build in a cache named for that build, filled
// whole before the worker takes over, the caches of older builds deleted once it has.
// A page is served from the newest whole build only, so it never mixes two; a link
// with a query (?q=416) is the page itself. The build fills in the version and files.
const version = '@VERSION@';
const files = ['@FILES@'];

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(version);
      // From the server, not the browser's own cache, which may hold an older build.
      await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name !== version) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(version);
      return (await cache.match(event.request, { ignoreSearch: true })) ?? fetch(event.request);
    })(),
  );
});
