// The page offline: every file of one build in a cache named for that build, filled
// whole before the worker takes over, the caches of older builds deleted once it has.
// A page is served from one whole build only, so it never mixes two: each page keeps
// the build its address was served from. Loading the page first asks the server for a
// newer worker, and once one has cached its build whole the page comes from that, so a
// new build shows on the first reload after it; with no network it comes from the
// newest build cached. A link with a query (?q=416) is the page itself. The build fills
// in the version and files.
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

// The newest build cached whole: caches are listed as they were made, and a build's is
// filled in one step (an empty one is still being filled).
async function newestBuild() {
  const names = await caches.keys();
  for (const name of names.reverse()) if ((await (await caches.open(name)).keys()).length > 0) return name;
  return version;
}

// A newer worker on the server, installed: its build cached whole. A slow network is
// given a few seconds; none at all, or no newer worker, leaves the builds as they are.
async function newerInstalled() {
  const check = (async () => {
    await self.registration.update();
    const worker = self.registration.installing;
    if (!worker) return;
    await new Promise((resolve) => {
      const settled = () => worker.state !== 'installing' && resolve();
      worker.addEventListener('statechange', settled);
      settled();
    });
  })();
  await Promise.race([check.catch(() => {}), new Promise((resolve) => setTimeout(resolve, 3000))]);
}

// Each page's build, by the page's client id, for the files it loads after its address.
const builds = new Map();

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(
    (async () => {
      let build = builds.get(event.clientId);
      if (request.mode === 'navigate') {
        await newerInstalled();
        build = await newestBuild();
        builds.set(event.resultingClientId, build);
      } else if (build === undefined || !(await caches.has(build))) {
        build = await newestBuild();
      }
      return (await caches.match(request, { cacheName: build, ignoreSearch: true })) ?? fetch(request);
    })(),
  );
});
