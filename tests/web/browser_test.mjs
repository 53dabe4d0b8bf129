// Plays the web version in headless Chromium as a phone would: touch only, 844×390 landscape
// and 390×844 portrait, served by the project's own server (tools/serve_web.py). It taps Play on
// the opening screen, opens level 1 from the hub's level map, drags the joystick and taps jump
// with a second finger, takes a picture of the level, hides the page (which pauses, saves and
// silences the sound), reloads it and checks that the save survived (the stamina spent on
// entering the level is still spent), closes the hub's rate prompt with the back gesture, names
// the warrior through the phone's text input, and exports the save and imports it again (and a damaged
// copy, which changes nothing). Then, with the server stopped, the game starts from the
// service worker's cache and reaches level 1; a second build with one changed file is taken at
// the next start; in portrait the "turn your phone" cover keeps its tap from the game and the
// letterboxed hub has every button on the screen. Sound must be running after the first tap.
//
//   node browser_test.mjs PAGE_DIR OUT_DIR [--bench] [--dpr N] [--slowdown N] [--slow-network]
//
// OUT_DIR holds puppeteer-core (./scripts/setup.sh --web installs it there) and receives the
// picture. Exits 0 when every step passed, 1 on a failure and 77 when there is nothing to test
// (no page built, no Chromium). It prints its figures as JSON: the seconds from loading the
// page to the opening screen's first frame and to the hub, frames per second while running in
// the level (with the drawing step it settled on), and the download in megabytes. --bench
// measures the frame rate for longer and skips the checks after it; --dpr sets the device pixel
// ratio (1; phones have 2 to 3); --slowdown slows the page's processor down N times and
// --slow-network gives it a slow phone network (1.6 Mbit/s, 150 ms), as Lighthouse does.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SKIP = 77;
const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const [pageDir, outDir] = process.argv.slice(2, 4);
const option = (name, otherwise) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : otherwise;
};
const bench = process.argv.includes('--bench');
const dpr = option('--dpr', 1);
const slowdown = option('--slowdown', 1);
const slowNetwork = process.argv.includes('--slow-network');
if (!pageDir || !outDir) {
  console.error('usage: browser_test.mjs PAGE_DIR OUT_DIR [--bench] [--dpr N] [--slowdown N] [--slow-network]');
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

// The project's server on the loopback address, on `port` (0: any free one).
function serve(dir, port = 0) {
  const server = spawn('python3', [path.join(root, 'tools/serve_web.py'), dir, '--port', String(port)],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (d) => {
      said += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(said);
      if (m) resolve({ server, port: Number(m[1]), url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code}): ${said}`)));
  });
}
function stop(server) {
  return new Promise((resolve) => {
    server.removeAllListeners('exit');
    server.on('exit', resolve);
    server.kill();
  });
}

// What a phone downloads: the page's files as the server sends them (brotli where there is one).
function downloadMegabytes(dir) {
  let packed = 0, unpacked = 0;
  for (const name of ['index.html', 'emberblade.js', 'emberblade.wasm', 'emberblade.data',
    'manifest.webmanifest', 'icon-192.png', 'icon-512.png']) {
    const file = path.join(dir, name);
    unpacked += fs.statSync(file).size;
    packed += fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
  }
  return { brotli: Math.round(packed / 1e4) / 100, plain: Math.round(unpacked / 1e4) / 100 };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(message) {
  throw new Error(message);
}

const LANDSCAPE = { width: 844, height: 390, isLandscape: true };
const PORTRAIT = { width: 390, height: 844, isLandscape: false };
const PHONE = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
              'Chrome/124.0 Mobile Safari/537.36';

// One tab of the browser with the game's probe and touch.
async function openTab(browser, log, shape = LANDSCAPE) {
  const page = await browser.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  const cdp = await page.createCDPSession();
  const tab = { page, cdp };
  tab.shape = async (s) => page.emulate({
    userAgent: PHONE,
    viewport: { ...s, deviceScaleFactor: dpr, isMobile: true, hasTouch: true },
  });
  await tab.shape(shape);
  if (slowdown > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  // Lighthouse's phone network: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips.
  if (slowNetwork) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
      downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  }

  tab.probe = () => page.evaluate(() => {
    try {
      return JSON.parse(Module.ccall('emberblade_probe', 'string', [], []));
    } catch {
      return null;
    }
  });
  tab.waitFor = async (what, test, seconds = 20) => {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const p = await tab.probe();
      if (p && test(p)) return p;
      if (Date.now() > end) fail(`timed out waiting for ${what}; last: ${JSON.stringify(p)?.slice(0, 400)}`);
      await sleep(50);
    }
  };
  tab.canvasBox = () => page.evaluate(() => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    return { x: c.left, y: c.top, w: c.width, h: c.height };
  });
  // The centre of an element in page pixels.
  tab.centreOf = async (name) => {
    const p = await tab.waitFor(`the element ${name}`, (s) => s.elements && s.elements[name]);
    const [l, t, r, b] = p.elements[name];
    const box = await tab.canvasBox();
    return { x: box.x + box.w * (l + r) / 2, y: box.y + box.h * (t + b) / 2 };
  };
  tab.touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  tab.tapAt = async (c) => {
    await tab.touch('touchStart', [{ x: c.x, y: c.y, id: 1 }]);
    await sleep(60);
    await tab.touch('touchEnd', []);
  };
  tab.tap = async (name) => tab.tapAt(await tab.centreOf(name));
  tab.tapAndWait = async (name, what, test) => {
    await tab.tap(name);
    return tab.waitFor(what, test);
  };
  tab.audio = () => page.evaluate(() => {
    const c = Module.SDL2?.audioContext;
    return c ? { state: c.state, time: c.currentTime } : { state: 'none', time: 0 };
  });
  // Pretends the page is hidden (another app, another tab) or shown again.
  tab.setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  return tab;
}

// From the opening screen or the hub through the level map into level 1, its controls card closed.
async function intoLevelOne(tab) {
  if ((await tab.probe()).scene === 'START')
    await tab.tapAndWait('StartGame', 'the hub', (p) => p.scene === 'PUBLIC' && p.frame > 0);
  await tab.tapAndWait('LevelMenu', 'the level map', (p) => p.elements && p.elements.LBtn1);
  await tab.tapAndWait('LBtn1', 'the level card', (p) => p.elements && p.elements.StartLevel);
  await tab.tap('StartLevel');
  const level = await tab.waitFor('level 1', (p) => p.scene === 'LGAME' && p.player, 30);
  // The first level shows the controls card a moment after it starts: close it.
  await tab.waitFor('the controls card', (p) => p.elements.InfoClose, 15);
  await tab.tapAndWait('InfoClose', 'the level to run',
                       (p) => p.scene === 'LGAME' && p.timeScale > 0 && !p.elements.InfoClose);
  return level;
}

// Walks and jumps in level 1 with two fingers; measures the frame rate meanwhile.
async function runInLevel(tab, figures) {
  const stick = await tab.centreOf('Joystick');
  const jump = await tab.centreOf('JumpButton');
  const start = (await tab.probe()).player;
  await tab.touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
  for (let dx = 8; dx <= 48; dx += 8) {
    await tab.touch('touchMove', [{ x: stick.x + dx, y: stick.y, id: 1 }]);
    await sleep(30);
  }
  const held = [{ x: stick.x + 48, y: stick.y, id: 1 }];
  await sleep(700);
  const walked = (await tab.probe()).player;
  // A touch event lists the fingers still down: the second finger lifts, the first stays.
  await tab.touch('touchStart', [...held, { x: jump.x, y: jump.y, id: 2 }]);
  await sleep(80);
  await tab.touch('touchMove', held);
  let highest = walked[1];
  for (const end = Date.now() + 1200; Date.now() < end; await sleep(40))
    highest = Math.max(highest, (await tab.probe()).player[1]);
  const shot = path.join(outDir, 'level1-844x390.png');
  await tab.page.screenshot({ path: shot });
  figures.screenshot = shot;

  // Frames per second while running with the finger on the joystick, asking nothing meanwhile.
  // The drawing settles on its step first (it steps down a window of frames at a time).
  if (bench) await sleep(8000);
  const fps0 = await tab.probe();
  const t0 = Date.now();
  await sleep(bench ? 10000 : 2000);
  const fps1 = await tab.probe();
  figures.framesPerSecond = Math.round(((fps1.frame - fps0.frame) * 1000) / (Date.now() - t0) * 10) / 10;
  Object.assign(figures, await tab.page.evaluate(() => ({
    canvasPixelRatio: Math.round(document.getElementById('canvas').width /
                                 document.getElementById('canvas').getBoundingClientRect().width * 100) / 100,
    worldScale: Module.worldScale ?? 1,
  })));
  await tab.touch('touchEnd', []);
  if (!(walked[0] > start[0] + 0.5)) fail(`the joystick did not walk the warrior right (${start} -> ${walked})`);
  if (!(highest > walked[1] + 0.5)) fail(`the jump button did not lift the warrior (${walked[1]} -> ${highest})`);
  if (figures.canvasPixelRatio > 2.01) fail(`the canvas has ${figures.canvasPixelRatio} pixels per CSS pixel`);
}

// Hiding the page pauses the level, saves at once and silences the sound within a second;
// showing it again brings the sound back with the pause menu still up.
async function hideAndShow(tab) {
  const storedBefore = await tab.page.evaluate(() => Module.savesStored || 0);
  await tab.setHidden(true);
  await tab.page.waitForFunction((n) => (Module.savesStored || 0) > n, { timeout: 10000 }, storedBefore);
  await tab.waitFor('the pause menu', (p) => p.scene === 'LGAME' && p.timeScale === 0);
  await sleep(1000);
  const hidden = await tab.audio();
  await sleep(300);
  const later = await tab.audio();
  if (hidden.state !== 'suspended' || later.time !== hidden.time)
    fail(`the sound plays on in a hidden page (${JSON.stringify([hidden, later])})`);
  await tab.setHidden(false);
  await tab.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 })
    .catch(() => fail('the sound did not come back with the page'));
  const back = await tab.probe();
  if (back.timeScale !== 0) fail('the pause menu closed by itself when the page came back');
}

// A name typed with the phone's keyboard (which sends text, no key presses) is saved: the tap
// on the field focuses the page's own input, and its text reaches the game's field.
async function typeName(tab) {
  await tab.tapAndWait('Config', 'the settings', (p) => p.elements.ConfigName);
  await tab.tapAndWait('ConfigName', 'the name entry', (p) => p.elements.NameEntry);
  await tab.tap('NameEntry');
  await tab.page.waitForFunction(() => document.activeElement?.id === 'typing', { timeout: 5000 })
    .catch(() => fail('a tap on the name field brings up no keyboard (no text input focused)'));
  await tab.cdp.send('Input.insertText', { text: 'Kai\n' });
  await tab.cdp.send('Input.insertText', { text: ' the Unyielding' });  // past the 16 characters
  await sleep(200);
  await tab.tap('NameOk');
  const named = await tab.waitFor('the name saved', (p) => p.state?.gameName?.length > 0, 10);
  if (named.state.gameName !== 'Kai the Unyieldi')
    fail(`the phone's keyboard saved the name "${named.state.gameName}", not "Kai the Unyieldi"`);
}

// The phone's back gesture (the browser's history going back) closes the panel on top, as
// the back key does (here the rate prompt, which the hub shows two seconds after it starts),
// and the page stays.
async function backGesture(tab) {
  await tab.waitFor('the rate prompt', (p) => p.elements.VoteClose, 10);
  await tab.page.evaluate(() => history.back());
  await tab.waitFor('the rate prompt closed by the back gesture',
                    (p) => p.scene === 'PUBLIC' && !p.elements.VoteClose, 10);
  await sleep(300);
  const still = await tab.probe();
  if (!still || still.scene !== 'PUBLIC') fail('the back gesture left the game');
}

// The settings' "Your save" page: an export (a download) imported again brings the save back
// byte for byte; a damaged file changes nothing.
async function exportAndImport(tab, browser) {
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'emberblade-downloads-'));
  try {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const saveBytes = () => tab.page.evaluate(() => Array.from(FS.readFile('/persistent/GameData.dat')).join(','));
    const importing = async (file) => {
      const [chooser] = await Promise.all([tab.page.waitForFileChooser({ timeout: 10000 }),
                                           tab.tap('SaveDataImport')]);
      await chooser.accept([file]);
    };
    await tab.tapAndWait('Config', 'the settings', (p) => p.elements.ConfigSaveData);
    await tab.tapAndWait('ConfigSaveData', 'the save page', (p) => p.elements.SaveDataExport);
    await tab.tap('SaveDataExport');
    const exportedFile = path.join(downloads, 'Emberblade player data.json');
    for (const end = Date.now() + 10000; !fs.existsSync(exportedFile); await sleep(100))
      if (Date.now() > end) fail('the export gave no download');
    await sleep(200);
    const exported = await saveBytes();

    // A file cut short on its way from another device.
    const whole = fs.readFileSync(exportedFile, 'utf8');
    const damagedFile = path.join(downloads, 'damaged.json');
    fs.writeFileSync(damagedFile, whole.slice(0, Math.floor(whole.length / 2)));
    await importing(damagedFile);
    await sleep(2500);
    if ((await saveBytes()) !== exported) fail('importing a damaged file changed the save');
    if (!(await tab.probe()).elements.SaveDataImport) fail('a damaged file reloaded the hub');

    // A change after the export (the music volume, from its slider's left end), then the import.
    await tab.tap('SaveDataClose');
    const [l, t, r, b] = (await tab.waitFor('the music slider', (p) => p.elements.SoundSlider)).elements.SoundSlider;
    const box = await tab.canvasBox();
    await tab.tapAt({ x: box.x + box.w * (l + 0.01 * (r - l)), y: box.y + box.h * (t + b) / 2 });
    await sleep(300);
    if ((await saveBytes()) === exported) fail('the music slider did not change the save');
    await tab.tapAndWait('ConfigSaveData', 'the save page', (p) => p.elements.SaveDataImport);
    await importing(exportedFile);
    for (const end = Date.now() + 10000; (await saveBytes()) !== exported; await sleep(100))
      if (Date.now() > end) fail('the import did not bring the exported save back byte for byte');
    await tab.waitFor('the hub again', (p) => p.scene === 'PUBLIC' && !p.elements.SaveDataImport, 10);
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

// The page is kept for offline play: with the server gone it starts from the service worker's
// cache, and the whole way into level 1 works.
async function offline(browser, log, serving) {
  const tab = await openTab(browser, log);
  await tab.page.goto(serving.url, { waitUntil: 'load' });
  await tab.page.waitForFunction(() => navigator.serviceWorker?.controller, { timeout: 30000 })
    .catch(() => fail('no service worker took the page'));
  await tab.waitFor('the opening screen', (p) => p.scene === 'START' && p.frame > 0, 60);
  // The worker has cached every file once it is active.
  await tab.page.evaluate(() => navigator.serviceWorker.ready);
  await tab.page.close();
  await stop(serving.server);

  const away = await openTab(browser, log);
  await away.page.goto(serving.url, { waitUntil: 'load' });
  await away.waitFor('the opening screen offline', (p) => p.scene === 'START' && p.frame > 0, 60);
  await intoLevelOne(away);
  const version = await away.page.evaluate(() => Module.version);
  await away.page.close();
  return version;
}

// A second build with one changed file is taken at the next start.
async function secondBuild(browser, log, firstVersion, port) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'emberblade-page-'));
  try {
    for (const name of fs.readdirSync(pageDir))
      if (!/\.(br|gz)$/.test(name)) fs.copyFileSync(path.join(pageDir, name), path.join(copy, name));
    fs.appendFileSync(path.join(copy, 'emberblade.js'), '\nwindow.emberbladeSecondBuild = true;\n');
    execFileSync(process.execPath, [path.join(root, 'web/finish_page.mjs'), copy], { stdio: 'ignore' });
    const serving = await serve(copy, port);
    try {
      const tab = await openTab(browser, log);
      await tab.page.goto(serving.url, { waitUntil: 'load' });
      await tab.waitFor('the second build', (p) => p.scene === 'START' && p.frame > 0, 60);
      const taken = await tab.page.evaluate(() => [Module.version, window.emberbladeSecondBuild === true]);
      if (taken[0] === firstVersion || !taken[1])
        fail(`the next start ran ${taken[0]} (${taken[1] ? 'new' : 'old'} script), not the second build`);
      await tab.page.close();
    } finally {
      await stop(serving.server);
    }
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
}

// In portrait the cover keeps its tap from the game; played on, the landscape game is shown
// whole and every hub button is on the screen; turned sideways it fills the screen again.
async function portrait(browser, log, url) {
  const tab = await openTab(browser, log, PORTRAIT);
  await tab.page.goto(url, { waitUntil: 'load' });
  await tab.waitFor('the opening screen in portrait', (p) => p.scene === 'START' && p.frame > 0, 60);
  const covered = await tab.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  if (covered === 'none') fail('no "turn your phone" cover in portrait');
  // Where Play is under the cover, before the game is letterboxed.
  await tab.tap('StartGame');
  await sleep(800);
  const after = await tab.probe();
  if (after.scene !== 'START') fail(`the cover's tap reached the game (scene ${after.scene})`);
  const gone = await tab.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
  if (gone !== 'none') fail('the cover stayed after its tap');

  const inside = async (what) => {
    const p = await tab.probe();
    const box = await tab.canvasBox();
    if (box.x < 0 || box.y < 0 || box.x + box.w > PORTRAIT.width + 0.5 || box.y + box.h > PORTRAIT.height + 0.5)
      fail(`${what}: the game is drawn past the screen (${JSON.stringify(box)})`);
    if (!(box.w > box.h)) fail(`${what}: the game is not shown in landscape (${JSON.stringify(box)})`);
    for (const [name, [l, t, r, b]] of Object.entries(p.elements))
      if (l < -0.001 || t < -0.001 || r > 1.001 || b > 1.001) fail(`${what}: ${name} is off the screen`);
  };
  await inside('the opening screen');
  await tab.tapAndWait('StartGame', 'the hub in portrait', (p) => p.scene === 'PUBLIC' && p.frame > 0);
  await sleep(300);
  await inside('the hub');
  for (const name of ['LevelMenu', 'BossMenu'])
    if (!(await tab.probe()).elements[name]) fail(`the hub shows no ${name} in portrait`);

  await tab.shape(LANDSCAPE);
  await tab.page.waitForFunction(() => {
    const c = document.getElementById('canvas').getBoundingClientRect();
    return c.top === 0 && c.height === window.innerHeight;
  }, { timeout: 5000 }).catch(() => fail('turned sideways, the game does not fill the screen'));
  await tab.page.close();
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  let serving = await serve(pageDir);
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
    const tab = await openTab(browser, log);
    // Load, the opening screen's first frame, then Play to the hub.
    const loadStart = Date.now();
    await tab.page.goto(serving.url, { waitUntil: 'load' });
    await tab.waitFor('the opening screen', (p) => p.scene === 'START' && p.frame > 0, 60);
    figures.firstFrameSeconds = (Date.now() - loadStart) / 1000;
    const audioBefore = (await tab.audio()).state;
    const hub = await tab.tapAndWait('StartGame', 'the hub', (p) => p.scene === 'PUBLIC' && p.frame > 0);
    figures.hubSeconds = (Date.now() - loadStart) / 1000;
    // Phones' browsers hold sound back until the first tap (headless Chromium does not): after
    // it, the sound must be running.
    const audioAfter = (await tab.audio()).state;
    if (audioAfter !== 'running')
      fail(`sound did not start with the first tap (before: ${audioBefore}, after: ${audioAfter})`);
    const before = hub.state.itemStamina;

    const level = await intoLevelOne(tab);
    const spent = level.state.itemStamina;
    if (!(spent < before)) fail(`entering the level did not spend stamina (${before} -> ${spent})`);
    await runInLevel(tab, figures);
    figures.devicePixelRatio = dpr;
    figures.slowdown = slowdown;
    figures.download = downloadMegabytes(pageDir);
    if (bench) {
      console.log(JSON.stringify(figures));
      return;
    }
    await hideAndShow(tab);

    // The save is in the browser's storage: a reload starts with the stamina still spent.
    await tab.page.reload({ waitUntil: 'load' });
    const again = await tab.waitFor('the opening screen after the reload',
                                    (p) => p.scene === 'START' && p.state, 60);
    if (again.state.itemStamina !== spent)
      fail(`the reloaded save has stamina ${again.state.itemStamina}, not ${spent}`);
    await tab.tapAndWait('StartGame', 'the hub', (p) => p.scene === 'PUBLIC' && p.frame > 0);
    await backGesture(tab);
    await typeName(tab);
    await exportAndImport(tab, browser);
    await tab.page.close();

    await portrait(browser, log, serving.url);
    const port = serving.port;
    const version = await offline(browser, log, serving);
    serving = null;
    await secondBuild(browser, log, version, port);
    console.log(JSON.stringify(figures));
  } catch (e) {
    console.error('browser test failed: ' + e.message);
    const pages = await browser.pages();
    if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
    console.error('page log:\n  ' + log.slice(-30).join('\n  '));
    process.exitCode = 1;
  } finally {
    await browser.close();
    if (serving) await stop(serving.server);
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

await main();
