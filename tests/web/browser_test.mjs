// Plays the web version in headless Chromium as a phone would: touch only, 844×390 landscape.
// It serves build/web on the loopback address, taps Play on the opening screen, opens level 1
// from the hub's level map, drags the joystick and taps jump with a second finger, takes a
// picture of the level, hides the page (which pauses and saves), reloads it and checks that the
// save survived (the stamina spent on entering the level is still spent). Sound must be running
// after the first tap.
//
//   node browser_test.mjs PAGE_DIR OUT_DIR [--bench] [--dpr N]
//
// OUT_DIR holds puppeteer-core (./scripts/setup.sh --web installs it there) and receives the
// picture. Exits 0 when every step passed, 1 on a failure and 77 when there is nothing to test
// (no page built, no Chromium). It prints its figures as JSON: the seconds from loading the
// page to the opening screen's first frame and to the hub, frames per second while running in
// the level, and the download in megabytes. --bench measures the frame rate for longer; --dpr
// sets the device pixel ratio (1; phones have 2 to 3, which Chromium's software WebGL here
// draws at a far lower rate than a phone's graphics chip).
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const SKIP = 77;
const [pageDir, outDir] = process.argv.slice(2, 4);
const bench = process.argv.includes('--bench');
const dprAt = process.argv.indexOf('--dpr');
const dpr = dprAt > 0 ? Number(process.argv[dprAt + 1]) : 1;
if (!pageDir || !outDir) {
  console.error('usage: browser_test.mjs PAGE_DIR OUT_DIR [--bench]');
  process.exit(2);
}
if (!fs.existsSync(path.join(pageDir, 'index.html'))) {
  console.log(`no web page in ${pageDir}: build it with cmake --preset web`);
  process.exit(SKIP);
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}
const chromium = findChromium();
if (!chromium) {
  console.log('no Chromium on PATH (or in $CHROMIUM)');
  process.exit(SKIP);
}
let puppeteer;
try {
  const require = createRequire(path.resolve(outDir, 'package.json'));
  puppeteer = require('puppeteer-core');
} catch {
  console.log(`puppeteer-core is not installed in ${outDir} (./scripts/setup.sh --web)`);
  process.exit(SKIP);
}

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const PAGE_FILES = ['index.html', 'emberblade.js', 'emberblade.wasm', 'emberblade.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

// Serves the page folder, nothing outside it, gzip-compressed as a real server would.
function serve(root) {
  const files = new Map();
  for (const name of PAGE_FILES) {
    const body = fs.readFileSync(path.join(root, name));
    files.set('/' + name, { body: zlib.gzipSync(body, { level: 6 }), size: body.length,
                            type: TYPES[path.extname(name)] });
  }
  files.set('/', files.get('/index.html'));
  const server = createServer((req, res) => {
    const f = files.get(new URL(req.url, 'http://x').pathname);
    if (!f) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': f.type, 'Content-Encoding': 'gzip',
                         'Cache-Control': 'no-cache' });
    res.end(f.body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, files })));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(message) {
  throw new Error(message);
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const { server, files } = await serve(pageDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'emberblade-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--autoplay-policy=user-gesture-required', '--mute-audio'];
  // Chromium refuses to start as root without this; users are not root, so nobody else needs it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile, protocolTimeout: 60000 });
  const figures = {};
  const log = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('page error: ' + e.message));
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                 'Chrome/124.0 Mobile Safari/537.36',
      viewport: { width: 844, height: 390, deviceScaleFactor: dpr, isMobile: true, hasTouch: true,
                  isLandscape: true },
    });
    const cdp = await page.createCDPSession();

    const probe = () => page.evaluate(() => {
      try {
        return JSON.parse(Module.ccall('emberblade_probe', 'string', [], []));
      } catch {
        return null;
      }
    });
    async function waitFor(what, test, seconds = 20) {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const p = await probe();
        if (p && test(p)) return p;
        if (Date.now() > end) fail(`timed out waiting for ${what}; last: ${JSON.stringify(p)?.slice(0, 400)}`);
        await sleep(50);
      }
    }
    // The centre of an element in page pixels.
    async function centreOf(name) {
      const p = await waitFor(`the element ${name}`, (s) => s.elements && s.elements[name]);
      const [l, t, r, b] = p.elements[name];
      const box = await page.evaluate(() => {
        const c = document.getElementById('canvas').getBoundingClientRect();
        return { x: c.left, y: c.top, w: c.width, h: c.height };
      });
      return { x: box.x + box.w * (l + r) / 2, y: box.y + box.h * (t + b) / 2 };
    }
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    async function tap(name) {
      const c = await centreOf(name);
      await touch('touchStart', [{ x: c.x, y: c.y, id: 1 }]);
      await sleep(60);
      await touch('touchEnd', []);
    }
    async function tapAndWait(name, what, test) {
      await tap(name);
      return waitFor(what, test);
    }

    // Load, the opening screen's first frame, then Play to the hub.
    const loadStart = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the opening screen', (p) => p.scene === 'START' && p.frame > 0, 60);
    figures.firstFrameSeconds = (Date.now() - loadStart) / 1000;
    const audioState = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    const audioBefore = await audioState();
    const hub = await tapAndWait('StartGame', 'the hub', (p) => p.scene === 'PUBLIC' && p.frame > 0);
    figures.hubSeconds = (Date.now() - loadStart) / 1000;
    // Phones' browsers hold sound back until the first tap (headless Chromium does not): after
    // it, the sound must be running.
    const audioAfter = await audioState();
    if (audioAfter !== 'running')
      fail(`sound did not start with the first tap (before: ${audioBefore}, after: ${audioAfter})`);
    const before = hub.state.itemStamina;

    // The level map, level 1, and into the level.
    await tapAndWait('LevelMenu', 'the level map', (p) => p.elements && p.elements.LBtn1);
    await tapAndWait('LBtn1', 'the level card', (p) => p.elements && p.elements.StartLevel);
    await tap('StartLevel');
    const level = await waitFor('level 1', (p) => p.scene === 'LGAME' && p.player, 30);
    const spent = level.state.itemStamina;
    if (!(spent < before)) fail(`entering the level did not spend stamina (${before} -> ${spent})`);
    // The first level shows the controls card a moment after it starts: close it.
    await waitFor('the controls card', (p) => p.elements.InfoClose, 15);
    await tapAndWait('InfoClose', 'the level to run',
                     (p) => p.scene === 'LGAME' && p.timeScale > 0 && !p.elements.InfoClose);

    // Hold the joystick to the right with one finger, tap jump with another.
    const stick = await centreOf('Joystick');
    const jump = await centreOf('JumpButton');
    const start = (await probe()).player;
    await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
    for (let dx = 8; dx <= 48; dx += 8) {
      await touch('touchMove', [{ x: stick.x + dx, y: stick.y, id: 1 }]);
      await sleep(30);
    }
    const held = [{ x: stick.x + 48, y: stick.y, id: 1 }];
    await sleep(700);
    const walked = (await probe()).player;
    // A touch event lists the fingers still down: the second finger lifts, the first stays.
    await touch('touchStart', [...held, { x: jump.x, y: jump.y, id: 2 }]);
    await sleep(80);
    await touch('touchMove', held);
    let highest = walked[1];
    for (const end = Date.now() + 1200; Date.now() < end; await sleep(40))
      highest = Math.max(highest, (await probe()).player[1]);
    const shot = path.join(outDir, 'level1-844x390.png');
    await page.screenshot({ path: shot });

    // Frames per second while running with the finger on the joystick, asking nothing meanwhile.
    const fps0 = await probe();
    const t0 = Date.now();
    await sleep(bench ? 10000 : 2000);
    const fps1 = await probe();
    figures.framesPerSecond = Math.round(((fps1.frame - fps0.frame) * 1000) / (Date.now() - t0) * 10) / 10;
    await touch('touchEnd', []);
    if (!(walked[0] > start[0] + 0.5)) fail(`the joystick did not walk the warrior right (${start} -> ${walked})`);
    if (!(highest > walked[1] + 0.5)) fail(`the jump button did not lift the warrior (${walked[1]} -> ${highest})`);

    // Hiding the page (another app, another tab) pauses the level and saves at once.
    const storedBefore = await page.evaluate(() => Module.savesStored || 0);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((n) => (Module.savesStored || 0) > n, { timeout: 10000 }, storedBefore);
    await waitFor('the pause menu', (p) => p.scene === 'LGAME' && p.timeScale === 0);

    // The save is in the browser's storage: a reload starts with the stamina still spent.
    await page.reload({ waitUntil: 'load' });
    const again = await waitFor('the opening screen after the reload',
                                (p) => p.scene === 'START' && p.state, 60);
    if (again.state.itemStamina !== spent)
      fail(`the reloaded save has stamina ${again.state.itemStamina}, not ${spent}`);

    let packed = 0, unpacked = 0;
    for (const name of PAGE_FILES) {
      packed += files.get('/' + name).body.length;
      unpacked += files.get('/' + name).size;
    }
    figures.downloadMegabytesGzip = Math.round(packed / 1e4) / 100;
    figures.downloadMegabytes = Math.round(unpacked / 1e4) / 100;
    figures.devicePixelRatio = dpr;
    figures.screenshot = shot;
    console.log(JSON.stringify(figures));
  } catch (e) {
    console.error('browser test failed: ' + e.message);
    const pages = await browser.pages();
    if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
    console.error('page log:\n  ' + log.slice(-30).join('\n  '));
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

await main();
