// Emberblade's service worker: the game starts with no network once it has been loaded once.
//
// Every file of a build is cached under that build's version, and the page asks for each file
// with the version in its address (emberblade.wasm?v=...), so a page always runs the files of
// one build, never half of one and half of the next. A new build is taken at the next start
// that has a network: the page itself is asked for from the network first (the cached one
// serves when there is no answer soon), and it names its own build's files. Meanwhile the new
// worker caches the new build for offline starts; the build before it stays cached for pages
// still running it.
//
// The build writes VERSION and FILES in (web/finish_page.mjs).
const VERSION = '@VERSION@';
const FILES = '@FILES@';
const CACHE = 'emberblade-' + VERSION;
const PAGE_TIMEOUT_MS = 4000;  // the cached page serves when the network is slower than this
const CACHES_KEPT = 2;         // this build's and the one before

// Files with the version in their address never change, so the browser's own cache may answer
// for them; the others are checked with the server, and the page must be this very build's.
function fill(cache) {
  const versioned = FILES.filter((f) => f.includes('?v='));
  const plain = FILES.filter((f) => !f.includes('?v='));
  return cache.addAll(versioned.map((f) => new Request(f, { cache: 'force-cache' })))
    .then(() => Promise.all(plain.map((f) => fetch(f, { cache: 'no-cache' }).then((answer) => {
      if (!answer.ok) throw new Error(f + ': ' + answer.status);
      if (f !== 'index.html') return cache.put(f, answer);
      return answer.clone().text().then((text) => {
        if (!text.includes(VERSION)) throw new Error('the server has another build by now');
        return cache.put(f, answer);
      });
    }))));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then(fill).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => {
    const ours = names.filter((n) => n.startsWith('emberblade-'));
    const old = ours.filter((n) => n !== CACHE).slice(0, Math.max(0, ours.length - CACHES_KEPT));
    return Promise.all(old.map((n) => caches.delete(n)));
  }).then(() => self.clients.claim()));
});

function cachedPage() {
  return caches.open(CACHE).then((cache) => cache.match('index.html'))
    .then((page) => page || caches.match('index.html'));
}

// The page from the network when it answers in time, else the cached one.
function page(request) {
  const network = fetch(request);
  const late = new Promise((resolve) => setTimeout(resolve, PAGE_TIMEOUT_MS));
  return Promise.race([network.catch(() => null), late.then(() => null)]).then((answer) => {
    if (answer && answer.ok) return answer;
    return cachedPage().then((cached) => cached || network);
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  // A versioned address is in the cache of its own version; an unversioned one (the icons the
  // manifest names) is taken from this version's cache first.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request))
    .then((hit) => hit || caches.match(request))
    .then((hit) => hit || fetch(request)));
});
