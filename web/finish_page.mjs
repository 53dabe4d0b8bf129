// Finishes the web page in a build folder once emcc has linked the game:
//
//   node web/finish_page.mjs PAGE_DIR
//
// - the build's version: a hash of every file the page is made of;
// - index.html from web/index.html, and sw.js from web/sw.js, with that version (and, in the
//   service worker, the list of files to keep for offline play) written in;
// - beside each text, script, wasm and data file, a brotli (.br) and a gzip (.gz) copy, which
//   tools/serve_web.py sends to browsers that take them.
// Run again after changing a file of the folder, it makes a new version.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const source = path.dirname(fileURLToPath(import.meta.url));
const pageDir = process.argv[2];
if (!pageDir) {
  console.error('usage: finish_page.mjs PAGE_DIR');
  process.exit(2);
}

// Asked for with the version in the address, so a page gets one build's files only.
const VERSIONED = ['emberblade.js', 'emberblade.wasm', 'emberblade.data', 'manifest.webmanifest'];
// Asked for by their plain names (the icons, by the manifest and the browser).
const PLAIN = ['icon-192.png', 'icon-512.png'];
const COMPRESSED = /\.(html|js|wasm|data|webmanifest|json|txt)$/;

const read = (dir, name) => fs.readFileSync(path.join(dir, name));
for (const name of [...VERSIONED, ...PLAIN]) {
  if (!fs.existsSync(path.join(pageDir, name))) {
    console.error(`finish_page: ${pageDir} has no ${name}`);
    process.exit(1);
  }
}

const hash = crypto.createHash('sha256');
for (const [dir, name] of [[source, 'index.html'], [source, 'sw.js'],
  ...[...VERSIONED, ...PLAIN].map((n) => [pageDir, n])]) {
  hash.update(name).update('\0').update(read(dir, name)).update('\0');
}
const version = hash.digest('hex').slice(0, 16);

const page = read(source, 'index.html').toString().replaceAll('@VERSION@', version);
fs.writeFileSync(path.join(pageDir, 'index.html'), page);
const files = ['index.html', ...VERSIONED.map((n) => `${n}?v=${version}`), ...PLAIN];
const worker = read(source, 'sw.js').toString()
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("'@FILES@'", JSON.stringify(files));
fs.writeFileSync(path.join(pageDir, 'sw.js'), worker);
fs.writeFileSync(path.join(pageDir, 'robots.txt'), 'User-agent: *\nAllow: /\n');

// Brotli at its best setting: the files are made once and sent to every player.
function compress(name) {
  const file = path.join(pageDir, name);
  const body = fs.readFileSync(file);
  const br = zlib.brotliCompressSync(body, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
      [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
    },
  });
  const gz = zlib.gzipSync(body, { level: 9 });
  for (const [suffix, packed] of [['.br', br], ['.gz', gz]]) {
    if (packed.length < body.length) fs.writeFileSync(file + suffix, packed);
    else fs.rmSync(file + suffix, { force: true });
  }
  return { name, bytes: body.length, br: br.length, gz: gz.length };
}

const sizes = fs.readdirSync(pageDir).filter((n) => COMPRESSED.test(n)).map(compress);
const total = (key) => sizes.reduce((sum, s) => sum + s[key], 0);
console.log(`web page ${version}: ${(total('bytes') / 1e6).toFixed(2)} MB, ` +
  `${(total('br') / 1e6).toFixed(2)} MB brotli, ${(total('gz') / 1e6).toFixed(2)} MB gzip`);
