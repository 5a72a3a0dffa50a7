#!/usr/bin/env node
// The web page in a real browser: Debian's chromium driven by playwright-core,
// the page served on 127.0.0.1.
//  1. A table of runs through window.pixelsieve.run, each compared byte for
//     byte with the native program run in an empty folder (status, standard
//     output and error, every file written).
//  2. The page used as a person uses it: choose a file, change the size and
//     the dither, read the preview's pixels and the output box, download; a
//     colour picture, a mask, a font; a change made while a refresh goes on.
//     Served, the page makes its runs in a worker; the same page opened from
//     its folder (file://) makes them itself, and is used the same way.
//  3. A 2000 x 2000 photo to a 320 x 240 RGB565 header, timed in the page and
//     natively (printed, never asserted), and a screenshot of the page.
//
// Usage: node web/test/browser_test.js [--timing-only] PAGE_FOLDER NATIVE_PROGRAM [SCREENSHOT.png]
// (--timing-only: only the timing of step 3, for bench/web_bench.sh)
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
// The run the page is held to (within 3 times the native program's time).
const kTimedArgs = ['--size:320x240', '--colors:rgb565', '--format:c', '--file-output'];
// More runs for the README's table: the photo as the preview, in one bit
// dithered, and a small icon.
const kMoreTimed = [
  ['photo.jpg', '--size:320x240', '--colors:rgb565', '--format:png', '--file-output'],
  ['photo.jpg', '--size:320x240', '--dither:floyd', '--format:c', '--file-output'],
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

// A photo-like 2000 x 2000 colour JPEG, made with Pillow (python3-pil).
function makePhoto(folder) {
  const file = path.join(folder, 'photo.jpg');
  const script = [
    'import sys',
    'from PIL import Image',
    'w = h = 2000',
    'ramp = Image.linear_gradient("L").resize((w, h))',
    'noise = Image.effect_noise((w, h), 40)',
    'img = Image.merge("RGB", (ramp, ramp.transpose(Image.ROTATE_90), noise))',
    'img = Image.blend(img, Image.merge("RGB", (noise, noise, noise)), 0.3)',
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

// The pixels of a PNG as RGBA, decoded by Pillow (not by the browser under test).
function pixelsOfPng(bytes) {
  const script = [
    'import io, sys',
    'from PIL import Image',
    'img = Image.open(io.BytesIO(sys.stdin.buffer.read()))',
    'sys.stdout.buffer.write(("%d %d %s\\n" % (img.size + (img.mode,))).encode())',
    'sys.stdout.buffer.write(img.convert("RGBA").tobytes())',
  ].join('\n');
  const out = childProcess.execFileSync('/usr/bin/python3', ['-c', script], { input: bytes, maxBuffer: 1 << 28 });
  const line = out.indexOf(10);
  const [width, height, mode] = out.subarray(0, line).toString().split(' ');
  return { width: Number(width), height: Number(height), mode, data: out.subarray(line + 1) };
}

// The preview canvas shows the PNG: every pixel's colour, and where it is
// transparent its alpha alone (a canvas keeps no colour under alpha 0).
async function checkPreview(page, png, what) {
  const expected = pixelsOfPng(png);
  const shown = await previewPixels(page);
  let wrong = -1;
  if (shown.width === expected.width && shown.height === expected.height) {
    for (let i = 0; i < shown.data.length && wrong < 0; i += 4) {
      const a = expected.data[i + 3];
      if (shown.data[i + 3] !== a) wrong = i;
      else if (a !== 0 && [0, 1, 2].some((c) => shown.data[i + c] !== expected.data[i + c])) wrong = i;
    }
  }
  check(shown.width === expected.width && shown.height === expected.height && wrong < 0,
    what + ': the preview shows the native PNG\'s pixels', 'preview ' + shown.width + ' x ' + shown.height +
    ', PNG ' + expected.width + ' x ' + expected.height + (wrong >= 0 ? ', first difference at pixel ' + wrong / 4 +
    ': ' + Array.from(shown.data.subarray(wrong, wrong + 4)) + ' for ' + Array.from(expected.data.subarray(wrong, wrong + 4)) : ''));
  return expected;
}

async function previewPixels(page) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('preview');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width: shown.width, height: shown.height, data: Buffer.from(shown.data, 'base64') };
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
    if (!timingOnly) {
      const where = await page.evaluate(() => window.pixelsieve.where());
      check(where === 'worker', 'the served page runs the program in a worker', where);
      await compareAndUse(page, photo, work, pageErrors);
      await useNewSwitches(page, 'served', photo);
    }
    // The same page from its folder: no worker there, the runs in the page.
    const local = await context.newPage();
    local.on('pageerror', (e) => pageErrors.push('file:// page: ' + e));
    const opening = Date.now();
    await local.goto('file://' + path.resolve(pageFolder, 'index.html'));
    await local.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
    console.log('the page opened from its folder ready in ' + (Date.now() - opening) + ' ms');
    if (!timingOnly) {
      const localWhere = await local.evaluate(() => window.pixelsieve.where());
      check(localWhere === 'page', 'the page opened from its folder runs the program itself', localWhere);
      const args = ['icon.png', '--colors:rgb565', '--mask', '--format:lvgl', '--compress:rle', '--file-output'];
      const icon = fixture('examples/icon.png');
      compareRuns('from the folder: ' + args.join(' '), await runInPage(local, [icon], args), runNative([icon], args));
      await useNewSwitches(local, 'from its folder', photo);
    }
    // A page behind another gets few timers and no frames: each in front for its timing.
    await page.bringToFront();
    await timeRuns(page, photo);
    for (const [where, on] of [['served (the runs in a worker)', page], ['from its folder (in the page)', local]]) {
      await on.bringToFront();
      const { runMs, pauseMs } = await longestPause(on, photo);
      console.log('  the page ' + where + ': a ' + runMs.toFixed(0) + ' ms run, the page\'s longest pause ' +
        pauseMs.toFixed(0) + ' ms');
    }
    await local.close();
    await page.bringToFront();
    check(pageErrors.length === 0, 'no errors in the page', pageErrors.join('\n  '));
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
    ['RGB565 with a mask', [icon], ['icon.png', '--colors:rgb565', '--mask', '--format:c', '--file-output']],
    ['ARGB8888 fitted, as LVGL', [icon], ['icon.png', '--colors:argb8888', '--size:24x20', '--format:lvgl',
      '--file-output']],
    ['the photo as an RGB565 preview', [photo], ['photo.jpg', '--size:320x240', '--colors:rgb565',
      '--dither:floyd', '--format:png', '--file-output']],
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
  const expected = await checkPreview(page, nativePreview.outputs[0].bytes, 'one bit dithered');
  check(expected.width === 64 && expected.height === 48, 'the preview is 64 x 48',
    expected.width + ' x ' + expected.height);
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
}

// Sets the controls one after another as a person would, each change waited
// for: [selector, value] (a select's choice, a text, or true/false for a tick).
async function setControls(page, changes) {
  for (const [control, value] of changes) {
    const before = await runsSoFar(page);
    const kind = await page.$eval(control, (e) => e.type);
    if (kind === 'checkbox') await page.setChecked(control, value);
    else if (kind.startsWith('select')) await page.selectOption(control, value);
    else await page.fill(control, value);
    await waitForRefresh(page, before);
  }
}

async function chooseFile(page, relative) {
  const before = await runsSoFar(page);
  await page.setInputFiles('#files', path.join(root, relative));
  await waitForRefresh(page, before);
}

// The page shows what the native program makes of `args` (files and
// switches, in the page's order): the command line, the output box and the
// preview (the same switches as --format:png).
async function checkShown(page, what, files, args) {
  const command = await page.textContent('#command');
  check(command === ['pixelsieve', ...args, '--file-output'].join(' '), what + ': the command line', command);
  const native = runNative(files, [...args, '--file-output']);
  check(native.status === 0 && native.outputs.length === 1, what + ': the native run', native.stderr.toString());
  if (native.outputs.length === 1) {
    check(await page.inputValue('#output') === native.outputs[0].bytes.toString(), what + ': the output box');
  }
  const previewArgs = args.filter((a) => !/^--(format|layout|prefix|name)\b/.test(a));
  const preview = runNative(files, [...previewArgs, '--format:png', '--quiet', '--file-output:p.png']);
  return checkPreview(page, preview.outputs[0].bytes, what);
}

// The colour displays' and the fonts' controls, used; then a change made
// while a refresh is still going on, which the newer one drops.
async function useNewSwitches(page, where, bigPhoto) {
  // A run the program cannot be given (no bytes) rejects, and the next one runs as ever.
  const failed = await page.evaluate(async () => {
    let error = 'none';
    try {
      await window.pixelsieve.run([{ name: 'a.png', bytes: 42 }], ['a.png']);
    } catch (e) {
      error = String(e);
    }
    return { error, status: (await window.pixelsieve.run([], ['--version'])).status };
  });
  check(failed.error !== 'none' && failed.status === 0, where + ': a failed run rejects, the next one runs',
    JSON.stringify(failed));
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
  const photo = fixture('examples/photo.bmp');
  await chooseFile(page, 'examples/photo.bmp');
  await setControls(page, [['#switch--format', 'c'], ['#switch--colors', 'rgb565']]);
  const colour = await checkShown(page, where + ', RGB565', [photo], ['photo.bmp', '--format:c', '--colors:rgb565']);
  check(colour.mode === 'RGB' && colour.data.some((v, i) => i % 4 === 0 && v !== colour.data[i + 1]),
    where + ': the RGB565 preview is in colour', colour.mode);

  const icon = fixture('examples/icon.png');
  await chooseFile(page, 'examples/icon.png');
  await setControls(page, [['#switch--mask', true]]);
  const masked = await checkShown(page, where + ', RGB565 with a mask', [icon],
    ['icon.png', '--format:c', '--colors:rgb565', '--mask']);
  check(masked.mode === 'RGBA' && masked.data.some((v, i) => i % 4 === 3 && v === 0) &&
    masked.data.some((v, i) => i % 4 === 3 && v === 255), where + ': the masked preview is partly transparent');

  const sans = fixture('tests/e2e/data/sans.ttf');
  await chooseFile(page, 'tests/e2e/data/sans.ttf');
  await setControls(page, [['#switch--mask', false], ['#switch--colors', ''], ['#switch--format', 'gfxfont'],
    ['#switch--chars', '0x41-0x43,0x61'], ['#switch--font-size', '16']]);
  const glyphs = await checkShown(page, where + ', a GFX font', [sans],
    ['sans.ttf', '--format:gfxfont', '--chars:0x41-0x43,0x61', '--font-size:16']);
  check(glyphs.data.some((v) => v === 255) && glyphs.data.some((v, i) => i % 4 !== 3 && v === 0),
    where + ': the glyph preview has ink');

  // Two changes at once, the second while the first one's runs go on: only
  // the second is shown, and the program still runs where it did.
  const before = await runsSoFar(page);
  const dropped = await page.evaluate(() => {
    const size = document.getElementById('switch--font-size');
    for (const value of ['12', '20']) {
      size.value = value;
      size.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return Number(document.body.dataset.dropped);
  });
  await waitForRefresh(page, before);
  check(dropped >= 1, where + ': the newer change dropped the refresh going on', 'dropped ' + dropped);
  await checkShown(page, where + ', after two quick changes', [sans],
    ['sans.ttf', '--format:gfxfont', '--chars:0x41-0x43,0x61', '--font-size:20']);
  const again = runNative([sans], ['sans.ttf', '--font-size:12', '--format:png', '--quiet', '--file-output']);
  const fresh = await runInPage(page, [sans], ['sans.ttf', '--font-size:12', '--format:png', '--quiet', '--file-output']);
  compareRuns(where + ': a run after a dropped one', fresh, again);

  // A change while the photo's long runs go on (in the worker they are
  // stopped; in the page the one going on ends and is not shown).
  await setControls(page, [['#switch--chars', ''], ['#switch--font-size', ''], ['#switch--format', 'c'],
    ['#switch--colors', 'rgb565'], ['#switch--size', '1000x1000']]);
  const before2 = await runsSoFar(page);
  await page.setInputFiles('#files', bigPhoto.file);
  await page.waitForFunction(() => document.getElementById('file-list').textContent.includes('photo.jpg'));
  await page.fill('#switch--size', '40x30');
  await waitForRefresh(page, before2);
  await checkShown(page, where + ', a change during a long run', [bigPhoto],
    ['photo.jpg', '--format:c', '--colors:rgb565', '--size:40x30']);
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
  // A long run dropped while it goes on: its worker is stopped and replaced.
  const replaced = await page.evaluate(async (b64) => {
    const photo = { name: 'photo.jpg', bytes: Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)) };
    const controller = new AbortController();
    const going = window.pixelsieve.run([photo], ['photo.jpg', '--size:2000x2000', '--colors:rgb565', '--dither:floyd',
      '--format:c', '--file-output'], { signal: controller.signal });
    await new Promise((resolve) => setTimeout(resolve, 50));
    const stopped = performance.now();
    controller.abort();
    let error = 'none';
    try {
      await going;
    } catch (e) {
      error = e.name;
    }
    const next = await window.pixelsieve.run([], ['--version']);
    return { error, status: next.status, ms: performance.now() - stopped };
  }, Buffer.from(photo.bytes).toString('base64'));
  check(replaced.error === 'AbortError' && replaced.status === 0, 'a dropped run rejects, and the next one runs',
    JSON.stringify(replaced));
  console.log('  a long run dropped while it goes on, until the next run is done: ' + replaced.ms.toFixed(0) + ' ms');
  const memory = await page.evaluate(() => window.pixelsieve.memoryBytes());
  console.log('  WebAssembly memory after these runs: ' + (memory / 1048576).toFixed(1) + ' MiB');
}

// A long run, and the longest the page's own work waited meanwhile (timers
// counted every few milliseconds).
async function longestPause(page, photo) {
  return page.evaluate(async (b64) => {
    const photo = { name: 'photo.jpg', bytes: Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)) };
    let last = performance.now();
    let pauseMs = 0;
    const timer = setInterval(() => {
      const now = performance.now();
      pauseMs = Math.max(pauseMs, now - last);
      last = now;
    }, 4);
    await new Promise((resolve) => setTimeout(resolve, 20));
    const started = performance.now();
    await window.pixelsieve.run([photo], ['photo.jpg', '--size:1000x1000', '--colors:rgb565', '--dither:floyd',
      '--format:c', '--file-output']);
    const runMs = performance.now() - started;
    await new Promise((resolve) => setTimeout(resolve, 20));
    clearInterval(timer);
    return { runMs, pauseMs };
  }, Buffer.from(photo.bytes).toString('base64'));
}

async function takeScreenshot(page, screenshot) {
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'ready', null, { timeout: 60000 });
  await chooseFile(page, 'examples/photo.bmp');
  await setControls(page, [['#switch--format', 'c'], ['#switch--colors', 'rgb565'], ['#switch--dither', 'floyd']]);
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
