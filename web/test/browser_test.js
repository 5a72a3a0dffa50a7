#!/usr/bin/env node
// The web page in a real browser: Debian's chromium driven by playwright-core,
// the page served on 127.0.0.1.
//  1. A table of runs through window.pixelsieve.run, each compared byte for
//     byte with the native program run in an empty folder (status, standard
//     output and error, every file written).
//  2. The page used as a person uses it: choose a file, change the size and
//     the dither, read the preview's pixels and the output box, download.
//  3. A 2000 x 2000 photo to a 320 x 240 header, timed in the page and
//     natively (printed, never asserted), and a screenshot of the page.
//
// Usage: node web/test/browser_test.js [--timing-only] PAGE_FOLDER NATIVE_PROGRAM [SCREENSHOT.png]
// (--timing-only: part 3 alone, for bench/web_bench.sh)
'use strict';

const { chromium } = require('playwright-core');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const timingOnly = process.argv[2] === '--timing-only';
const [pageFolder, nativeProgram, screenshot] = process.argv.slice(timingOnly ? 3 : 2);
if (!pageFolder || !nativeProgram) {
  console.error('usage: browser_test.js [--timing-only] PAGE_FOLDER NATIVE_PROGRAM [SCREENSHOT.png]');
  process.exit(2);
}
// The run the page is held to (within 3 times the native program's time);
// once --colors:rgb565 exists it is the one to time.
const kTimedArgs = ['--size:320x240', '--dither:floyd', '--format:c', '--file-output'];
// More runs for the README's table: the photo as the preview, and a small icon.
const kMoreTimed = [
  ['photo.jpg', '--size:320x240', '--dither:floyd', '--format:png', '--file-output'],
  ['icon.png', '--format:c', '--file-output'],
];

let failures = 0;
function check(ok, what, detail) {
  if (ok) return;
  failures += 1;
  console.log('FAIL ' + what + (detail ? '\n  ' + detail : ''));
}

function fixture(relative) {
  return { name: path.basename(relative), bytes: fs.readFileSync(path.join(root, relative)) };
}

// A photo-like 2000 x 2000 JPEG, made with Pillow (python3-pil).
function makePhoto(folder) {
  const file = path.join(folder, 'photo.jpg');
  const script = [
    'import random, sys',
    'from PIL import Image',
    'random.seed(7)',
    'w = h = 2000',
    'img = Image.linear_gradient("L").resize((w, h)).convert("RGB")',
    'noise = Image.effect_noise((w, h), 40).convert("RGB")',
    'img = Image.blend(img, noise, 0.3)',
    'img.save(sys.argv[1], quality=90)',
  ].join('\n');
  childProcess.execFileSync('/usr/bin/python3', ['-c', script, file]);
  return { name: 'photo.jpg', bytes: fs.readFileSync(file), file };
}

// Every file under `folder`, named relative to it.
function filesUnder(folder, prefix) {
  const found = [];
  for (const entry of fs.readdirSync(path.join(folder, prefix), { withFileTypes: true })) {
    const name = prefix + entry.name;
    if (entry.isDirectory()) found.push(...filesUnder(folder, name + '/'));
    else found.push(name);
  }
  return found;
}

// The native program in an empty folder; standard input empty.
function runNative(files, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pixelsieve-native-'));
  try {
    for (const f of files) {
      fs.mkdirSync(path.dirname(path.join(folder, f.name)), { recursive: true });
      fs.writeFileSync(path.join(folder, f.name), f.bytes);
    }
    const started = process.hrtime.bigint();
    const r = childProcess.spawnSync(path.resolve(nativeProgram), args, {
      cwd: folder, argv0: 'pixelsieve', stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28,
    });
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    const given = new Set(files.map((f) => f.name));
    const outputs = filesUnder(folder, '').filter((n) => !given.has(n)).sort()
      .map((name) => ({ name, bytes: fs.readFileSync(path.join(folder, name)) }));
    return { status: r.status, stdout: r.stdout, stderr: r.stderr, outputs, seconds };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// window.pixelsieve.run in the page; bytes cross as base64.
async function runInPage(page, files, args) {
  const sent = files.map((f) => ({ name: f.name, base64: Buffer.from(f.bytes).toString('base64') }));
  const r = await page.evaluate(async ({ sent, args }) => {
    const bytesOf = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const base64Of = (bytes) => {
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    const files = sent.map((f) => ({ name: f.name, bytes: bytesOf(f.base64) }));
    const started = performance.now();
    const r = await window.pixelsieve.run(files, args);
    const seconds = (performance.now() - started) / 1000;
    return {
      status: r.status,
      stdout: base64Of(r.stdoutBytes),
      stderr: base64Of(r.stderrBytes),
      text: r.stdout + r.stderr,
      outputs: r.outputs.map((o) => ({ name: o.name, bytes: base64Of(o.bytes) })),
      seconds,
    };
  }, { sent, args });
  const bytes = (b64) => Buffer.from(b64, 'base64');
  return {
    status: r.status, stdout: bytes(r.stdout), stderr: bytes(r.stderr), seconds: r.seconds, text: r.text,
    outputs: r.outputs.map((o) => ({ name: o.name, bytes: bytes(o.bytes) })),
  };
}

function firstDifference(a, b) {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i) if (a[i] !== b[i]) return i;
  return a.length === b.length ? -1 : n;
}

function compareRuns(what, web, native) {
  check(web.status === native.status, what + ': status', 'page ' + web.status + ', native ' + native.status);
  for (const stream of ['stdout', 'stderr']) {
    const at = firstDifference(web[stream], native[stream]);
    check(at < 0, what + ': ' + stream, 'first difference at byte ' + at + ': page ' +
      JSON.stringify(web[stream].subarray(at, at + 60).toString()) + ', native ' +
      JSON.stringify(native[stream].subarray(at, at + 60).toString()));
  }
  const names = (r) => r.outputs.map((o) => o.name).join(', ');
  check(names(web) === names(native), what + ': files written', 'page [' + names(web) + '], native [' +
    names(native) + ']');
  for (const o of web.outputs) {
    const theirs = native.outputs.find((n) => n.name === o.name);
    if (theirs) check(Buffer.compare(o.bytes, theirs.bytes) === 0, what + ': ' + o.name + ' bytes');
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function serve(folder) {
  const port = await freePort();
  const server = childProcess.spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', String(port)], {
    cwd: folder, stdio: 'ignore',
  });
  const url = 'http://127.0.0.1:' + port + '/';
  for (let tries = 0; tries < 100; ++tries) {
    try {
      if ((await fetch(url)).ok) return { server, url };
    } catch (e) { /* not yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  server.kill();
  throw new Error('the page server did not start on ' + url);
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function waitForRefresh(page, before) {
  await page.waitForFunction((n) => Number(document.body.dataset.runs) > n && document.body.dataset.state === 'ready',
    before, { timeout: 30000 });
}

async function runsSoFar(page) {
  return Number(await page.evaluate(() => document.body.dataset.runs || '0'));
}

// The pixels of a PNG as this browser decodes it, and of the preview canvas.
async function pixelsOfPng(page, bytes) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0);
    return { width: picture.width, height: picture.height,
      data: Array.from(context.getImageData(0, 0, picture.width, picture.height).data) };
  }, Buffer.from(bytes).toString('base64'));
}

async function previewPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('preview');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(data) };
  });
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pixelsieve-browser-'));
  const { server, url } = await serve(path.resolve(pageFolder));
  let context = null;
  try {
    context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
      executablePath: findChromium(),
      headless: true,
      acceptDownloads: true,
      viewport: { width: 1280, height: 900 },
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
    const page = context.pages()[0] || await context.newPage();
    const pageErrors = [];
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    const loading = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
    console.log('the page ready (program loaded, controls made) in ' + (Date.now() - loading) + ' ms');

    const photo = makePhoto(work);
    if (!timingOnly) await compareAndUse(page, photo, work, pageErrors);
    await timeRuns(page, photo);
    if (screenshot) await takeScreenshot(page, screenshot);
  } finally {
    if (context) await context.close();
    server.kill();
    fs.rmSync(work, { recursive: true, force: true });
  }
  if (failures > 0) {
    console.log(failures + ' check(s) failed');
    process.exit(1);
  }
  console.log(timingOnly ? 'timed' : 'browser test passed');
}

async function compareAndUse(page, photo, work, pageErrors) {
  // --- 1. the runs, against the native program ----------------------------
  const logo = fixture('examples/logo.bmp');
  const icon = fixture('examples/icon.png');
  const spinner = fixture('examples/spinner.gif');
  const wifi = fixture('examples/icons/wifi.png');
  const jpeg = fixture('tests/e2e/data/turned_24x16.jpg');
  const webp = fixture('tests/e2e/data/animated.webp');
  const notPicture = fixture('tests/e2e/data/not_a_bmp.bmp');
  const truncated = fixture('tests/e2e/data/png_truncated.png');
  const sans = fixture('tests/e2e/data/sans.ttf');
  const tiny = fixture('tests/e2e/data/tiny.bdf');
  const cases = [
    ['no arguments: the usage', [], []],
    ['--help', [], ['--help']],
    ['--version', [], ['--version']],
    ['bin rows on the console', [logo], ['logo.bmp']],
    ['a C header beside the picture', [logo], ['logo.bmp', '--format:c', '--file-output']],
    ['hex rows, dithered, of a turned JPEG', [jpeg], ['turned_24x16.jpg', '--format:hex', '--prefix', '--dither:floyd']],
    ['a compressed LVGL image', [icon], ['icon.png', '--format:lvgl', '--compress:lz4', '--file-output']],
    ['a PNG preview, scaled', [icon], ['icon.png', '--format:png', '--scale:3', '--file-output:big.png']],
    ['grey levels as PGM', [logo], ['logo.bmp', '--levels:4', '--format:pgm', '--file-output']],
    ['e-paper colours', [icon], ['icon.png', '--colors:bwr', '--format:c', '--quiet', '--file-output:epd.h']],
    ['7-colour e-paper', [icon], ['icon.png', '--colors:7color', '--dither:floyd', '--format:c', '--file-output']],
    ['a GFX font', [sans], ['sans.ttf', '--font-size:12', '--format:gfxfont', '--file-output']],
    ['an LVGL font in 16 levels', [sans], ['sans.ttf', '--font-size:12', '--levels:16', '--chars:0x41-0x5A',
      '--format:lvgl', '--file-output']],
    ['a bitmap font previewed', [tiny], ['tiny.bdf', '--format:png', '--file-output']],
    ['GIF frames as a set', [spinner], ['spinner.gif', '--frames', '--format:c', '--file-output']],
    ['WebP frames as raw bytes', [webp], ['animated.webp', '--frames', '--format:raw', '--file-output:frames.bin']],
    ['two pictures, one header', [logo, icon], ['logo.bmp', 'icon.png', '--format:c', '--file-output']],
    ['tiles', [icon], ['icon.png', '--tiles:8x8', '--format:xbm', '--file-output']],
    ['a picture in a folder', [{ name: 'icons/wifi.png', bytes: wifi.bytes }],
      ['icons/wifi.png', '--format:c', '--file-output']],
    ['a name with a space and an accent', [{ name: 'my logo é.bmp', bytes: logo.bytes }],
      ['my logo é.bmp', '--format:c', '--file-output:sortie é.h']],
    ['the file on standard output', [logo], ['logo.bmp', '--format:hex', '--file-output:-']],
    ['the photo fitted and dithered', [photo], ['photo.jpg', '--size:320x240', '--dither:floyd', '--format:hex']],
    ['a missing picture', [], ['nothere.png']],
    ['not a picture', [notPicture], ['not_a_bmp.bmp']],
    ['a PNG cut short, quiet', [truncated], ['png_truncated.png', '--quiet']],
    ['standard input, empty', [], ['-', '--format:hex']],
    ['an unknown switch, --strict', [logo], ['logo.bmp', '--bogus', '--strict']],
    ['a bad value', [logo], ['logo.bmp', '--size:0x5', '--threshold:900']],
    ['bytes with no file', [logo], ['logo.bmp', '--format:raw']],
    ['the input as output', [logo], ['logo.bmp', '--file-output:logo.bmp']],
    ['a missing folder', [logo], ['logo.bmp', '--file-output:no/such/out.txt']],
  ];
  for (const [what, files, args] of cases) {
    const web = await runInPage(page, files, args);
    compareRuns(what, web, runNative(files, args));
  }
  // A run leaves nothing for the next: the same run twice, after others.
  const again = await runInPage(page, [logo], ['logo.bmp', '--format:c', '--file-output']);
  compareRuns('a run after the others', again, runNative([logo], ['logo.bmp', '--format:c', '--file-output']));
  console.log('runs compared with the native program: ' + (cases.length + 1));

  // --- 2. the page, used -------------------------------------------------------
  const picture = fixture('examples/photo.bmp');
  let before = await runsSoFar(page);
  await page.setInputFiles('#files', path.join(root, 'examples/photo.bmp'));
  await waitForRefresh(page, before);
  before = await runsSoFar(page);
  await page.fill('#switch--size', '64x48');
  await waitForRefresh(page, before);
  before = await runsSoFar(page);
  await page.selectOption('#switch--dither', 'floyd');
  await waitForRefresh(page, before);
  const switches = ['--dither:floyd', '--size:64x48'];
  const command = await page.textContent('#command');
  check(command === 'pixelsieve photo.bmp ' + switches.join(' ') + ' --file-output', 'the command line', command);
  // The preview is the program's own PNG for the same switches.
  const nativePreview = runNative([picture], ['photo.bmp', ...switches, '--format:png', '--quiet',
    '--file-output:p.png']);
  const expected = await pixelsOfPng(page, nativePreview.outputs[0].bytes);
  const shown = await previewPixels(page);
  check(shown.width === 64 && shown.height === 48, 'the preview is 64 x 48', shown.width + ' x ' + shown.height);
  check(shown.width === expected.width && shown.height === expected.height &&
    shown.data.every((v, i) => v === expected.data[i]), 'the preview shows the native PNG\'s pixels');
  const nativeOutput = runNative([picture], ['photo.bmp', ...switches, '--file-output']);
  const outputText = await page.inputValue('#output');
  check(outputText === nativeOutput.outputs[0].bytes.toString(), 'the output box holds the file');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  check(download.suggestedFilename() === nativeOutput.outputs[0].name, 'the download\'s name',
    download.suggestedFilename() + ' for ' + nativeOutput.outputs[0].name);
  const saved = path.join(work, 'download');
  await download.saveAs(saved);
  check(Buffer.compare(fs.readFileSync(saved), nativeOutput.outputs[0].bytes) === 0, 'the download\'s bytes');
  // A value the program refuses: its reason line on the page.
  before = await runsSoFar(page);
  await page.fill('#switch--threshold', '999');
  await waitForRefresh(page, before);
  const refused = runNative([picture], ['photo.bmp', '--threshold:999', ...switches, '--file-output']);
  const messages = await page.textContent('#messages');
  const reason = refused.stderr.toString().trim();
  check(reason !== '' && messages.includes(reason), 'the reason line is on the page',
    'page: ' + messages + '\n  native: ' + reason);
  await page.fill('#switch--threshold', '');
  // A file that is no picture: the reason, not a blank page.
  before = await runsSoFar(page);
  await page.setInputFiles('#files', path.join(root, 'tests/e2e/data/not_a_bmp.bmp'));
  await waitForRefresh(page, before);
  const notOne = runNative([notPicture], ['not_a_bmp.bmp', ...switches, '--file-output']);
  const failed = await page.textContent('#messages');
  check(notOne.status === 1 && failed.includes(notOne.stderr.toString().trim()) && failed.includes('Exit status 1'),
    'a refused picture shows its reason', failed);
  check(pageErrors.length === 0, 'no errors in the page', pageErrors.join('\n  '));
}

// --- 3. speed and the screenshot -----------------------------------------------

async function timeRuns(page, photo) {
  const icon = fixture('examples/icon.png');
  const runs = [['photo.jpg', ...kTimedArgs], ...kMoreTimed];
  console.log('timed in the page (window.pixelsieve.run) and natively (the program started in a folder), ' +
    'medians of 7 after one warm-up; photo.jpg: 2000 x 2000, ' + photo.bytes.length + ' bytes');
  for (const args of runs) {
    const files = args[0] === 'photo.jpg' ? [photo] : [icon];
    const webTimes = [];
    const nativeTimes = [];
    for (let i = 0; i < 8; ++i) {
      const web = (await runInPage(page, files, args)).seconds;
      const native = runNative(files, args).seconds;
      if (i > 0) {
        webTimes.push(web);
        nativeTimes.push(native);
      }
    }
    const web = median(webTimes);
    const native = median(nativeTimes);
    console.log('  pixelsieve ' + args.join(' ') + ': page ' + (web * 1000).toFixed(1) + ' ms, native ' +
      (native * 1000).toFixed(1) + ' ms, ratio ' + (web / native).toFixed(2));
  }
  // A control moved on a 320 x 240 picture: until output and preview are redrawn.
  const small = path.join(path.dirname(photo.file), 'photo320.png');
  childProcess.execFileSync('/usr/bin/python3', ['-c',
    'import sys; from PIL import Image; Image.open(sys.argv[1]).resize((320, 240)).save(sys.argv[2])',
    photo.file, small]);
  let before = await runsSoFar(page);
  await page.setInputFiles('#files', small);
  await waitForRefresh(page, before);
  const redraws = [];
  for (const dither of ['floyd', 'atkinson', 'bayer', 'floyd', 'atkinson', 'bayer', 'floyd']) {
    before = await runsSoFar(page);
    const started = Date.now();
    await page.selectOption('#switch--dither', dither);
    await waitForRefresh(page, before);
    redraws.push(Date.now() - started);
  }
  console.log('  a control changed on a 320 x 240 PNG, until output and preview are redrawn: ' + median(redraws) +
    ' ms (median of 7)');
  const memory = await page.evaluate(() => window.pixelsieve.memoryBytes());
  console.log('  WebAssembly memory after these runs: ' + (memory / 1048576).toFixed(1) + ' MiB');
}

async function takeScreenshot(page, screenshot) {
  let before = await runsSoFar(page);
  await page.setInputFiles('#files', path.join(root, 'examples/photo.bmp'));
  await waitForRefresh(page, before);
  for (const [control, value] of [['#switch--size', '296x128'], ['#switch--format', 'c']]) {
    before = await runsSoFar(page);
    if (control === '#switch--format') await page.selectOption(control, value);
    else await page.fill(control, value);
    await waitForRefresh(page, before);
  }
  before = await runsSoFar(page);
  await page.selectOption('#switch--dither', 'atkinson');
  await waitForRefresh(page, before);
  await page.evaluate(() => {
    document.activeElement.blur();
    for (const panel of document.querySelectorAll('.panel')) panel.scrollTop = 0;
  });
  await page.screenshot({ path: screenshot, fullPage: false });
  console.log('screenshot: ' + screenshot);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
