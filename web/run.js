// window.pixelsieve: the program's own runs in the page.
//
//   pixelsieve.run(files, args[, {signal}]) -> Promise of {status, stdout,
//     stderr, stdoutBytes, stderrBytes, outputs}
//
// files: [{name, bytes}] (bytes a Uint8Array), placed in the run's current
// folder under their names; args: the arguments after the program's name, as
// on a command line. The result is the native program's for the same files and
// arguments in an empty folder: the exit status, standard output and error (as
// text, decoded when first read, and as bytes) and every file the run wrote,
// [{name, bytes}] by name.
// Each run has a folder of its own, removed afterwards: no run sees another's.
// An AbortSignal given as signal drops the run: a run still waiting never
// starts, one going on in the worker is stopped; the promise then rejects
// with an AbortError.
//
//   pixelsieve.switches() -> Promise of the switch table (see --help):
//     [{name, rule: 'none'|'optional'|'text'|'choice', value, help, choices}]
//
//   pixelsieve.memoryBytes() -> Promise of the WebAssembly memory's size, the
//     most the runs so far have held at once (it only grows; a stopped run's
//     worker is replaced by a fresh one).
//
//   pixelsieve.where() -> Promise of 'worker' or 'page': where the runs are
//     made. In a Web Worker when the page is served over http(s), so that a
//     long run leaves the page responsive; in the page itself when no worker
//     can be started (a page opened from a local folder).
//
// This file is also the worker's script: there it loads the program and
// answers the page's messages.
'use strict';

(function (scope) {
  const runFolder = '/run';
  const consoleFolder = '/console';
  const isWorker = typeof WorkerGlobalScope !== 'undefined' && scope instanceof WorkerGlobalScope;
  const ownUrl = isWorker ? scope.location.href : document.currentScript.src;
  let module = null;

  // The program, loaded once: in the page its script is read only when the
  // runs are made here.
  function load() {
    if (module === null) {
      const script = typeof createPixelSieve === 'undefined' ? addScript(new URL('pixelsieve.js', ownUrl).href)
        : Promise.resolve();
      module = script.then(() => createPixelSieve());
    }
    return module;
  }

  function addScript(url) {
    return new Promise((resolve, reject) => {
      const element = document.createElement('script');
      element.src = url;
      element.onload = resolve;
      element.onerror = () => reject(new Error('could not load ' + url));
      document.head.append(element);
    });
  }

  function makeParents(FS, path) {
    const parts = path.split('/').slice(0, -1);
    let at = '';
    for (const part of parts) {
      if (part === '' || part === '.') continue;
      at += (at === '' && !path.startsWith('/') ? '' : '/') + part;
      if (!FS.analyzePath(at).exists) FS.mkdir(at);
    }
  }

  // Every file under `folder`, named relative to it.
  function filesUnder(FS, folder, prefix, found) {
    for (const entry of FS.readdir(folder)) {
      if (entry === '.' || entry === '..') continue;
      const path = folder + '/' + entry;
      const name = prefix + entry;
      const mode = FS.lstat(path).mode;
      if (FS.isDir(mode)) filesUnder(FS, path, name + '/', found);
      else if (FS.isFile(mode)) found.push(name);
    }
    return found;
  }

  function removeTree(FS, folder) {
    for (const entry of FS.readdir(folder)) {
      if (entry === '.' || entry === '..') continue;
      const path = folder + '/' + entry;
      if (FS.isDir(FS.lstat(path).mode)) {
        removeTree(FS, path);
        FS.rmdir(path);
      } else {
        FS.unlink(path);
      }
    }
  }

  function newString(M, text) {
    const size = M.lengthBytesUTF8(text) + 1;
    const at = M._malloc(size);
    M.stringToUTF8(text, at, size);
    return at;
  }

  // One run, here: {status, stdoutBytes, stderrBytes, outputs}.
  async function runHere(files, args) {
    const M = await load();
    const FS = M.FS;
    for (const folder of [runFolder, consoleFolder]) {
      if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
    }
    removeTree(FS, runFolder);
    FS.chdir(runFolder);
    const given = new Set();
    const argv = ['pixelsieve', ...args];
    const pointers = [];
    try {
      for (const file of files) {
        makeParents(FS, file.name);
        FS.writeFile(file.name, file.bytes);
        given.add(file.name.replace(/^\.\//, ''));
      }
      for (const arg of argv) pointers.push(newString(M, String(arg)));
      const outPath = newString(M, consoleFolder + '/out');
      const errPath = newString(M, consoleFolder + '/err');
      pointers.push(outPath, errPath);
      const table = M._malloc(4 * (argv.length + 1));
      pointers.push(table);
      for (let i = 0; i < argv.length; ++i) M.setValue(table + 4 * i, pointers[i], 'i32');
      M.setValue(table + 4 * argv.length, 0, 'i32');
      const status = M._pixelsieve_run(argv.length, table, outPath, errPath);
      const stdoutBytes = FS.readFile(consoleFolder + '/out');
      const stderrBytes = FS.readFile(consoleFolder + '/err');
      const outputs = filesUnder(FS, runFolder, '', [])
        .filter((name) => !given.has(name))
        .sort()
        .map((name) => ({ name, bytes: FS.readFile(runFolder + '/' + name) }));
      return { status, stdoutBytes, stderrBytes, outputs };
    } finally {
      for (const at of pointers) M._free(at);
      FS.chdir('/');
      removeTree(FS, runFolder);
      removeTree(FS, consoleFolder);
    }
  }

  async function switchesHere() {
    const M = await load();
    const at = M._pixelsieve_switches();
    try {
      return JSON.parse(M.UTF8ToString(at));
    } finally {
      M._free(at);
    }
  }

  // What the page may ask of the program, wherever it runs.
  const tasks = {
    run: (files, args) => runHere(files, args),
    switches: () => switchesHere(),
    memoryBytes: async () => (await load()).HEAP8.length,
  };

  // --- in the worker: messages {id, task, params} answered {id, value} or {id, error}

  if (isWorker) {
    importScripts('pixelsieve.js');
    scope.onmessage = async (event) => {
      const { id, task, params } = event.data;
      try {
        const value = await tasks[task](...params);
        // A run's bytes are handed over, not copied.
        const moved = task === 'run'
          ? [value.stdoutBytes.buffer, value.stderrBytes.buffer, ...value.outputs.map((o) => o.bytes.buffer)] : [];
        scope.postMessage({ id, value }, moved);
      } catch (e) {
        scope.postMessage({ id, error: String((e && e.message) || e) });
      }
    };
    load().then(() => scope.postMessage({ ready: true }),
      (e) => scope.postMessage({ failed: String((e && e.message) || e) }));
    return;
  }

  // --- in the page ---------------------------------------------------------------

  const decoder = new TextDecoder('utf-8');
  // null before the first task; then a worker, or false when runs are made here.
  let worker = null;
  let workerStarting = null;  // a promise of a started worker, or of false
  let lastId = 0;

  function aborted() {
    return new DOMException('the run was dropped', 'AbortError');
  }

  // A worker that has loaded the program, or false when none can be had here.
  function startWorker() {
    if (!/^https?:$/.test(location.protocol)) return Promise.resolve(false);
    return new Promise((resolve) => {
      let candidate;
      try {
        candidate = new Worker(ownUrl);
      } catch (e) {
        resolve(false);
        return;
      }
      candidate.onmessage = (event) => {
        if (event.data.ready) {
          resolve(candidate);
        } else {
          candidate.terminate();
          resolve(false);
        }
      };
      candidate.onerror = (event) => {
        event.preventDefault();
        candidate.terminate();
        resolve(false);
      };
    });
  }

  function workerReady() {
    if (workerStarting === null) workerStarting = startWorker();
    return workerStarting;
  }

  // The one task in the worker, until it answers or the signal stops it (the
  // worker is then replaced, a fresh one loading at once for the next task).
  function inWorker(w, task, params, signal) {
    return new Promise((resolve, reject) => {
      const id = ++lastId;
      const finish = () => {
        w.onmessage = null;
        w.onerror = null;
        if (signal) signal.removeEventListener('abort', stop);
      };
      const replace = () => {
        w.terminate();
        if (worker === w) {
          workerStarting = startWorker();
          worker = null;
        }
      };
      const stop = () => {
        finish();
        replace();
        reject(aborted());
      };
      w.onmessage = (event) => {
        if (event.data.id !== id) return;
        finish();
        if ('error' in event.data) {
          // A program that failed this way may be left broken: the next task gets a fresh one.
          replace();
          reject(new Error(event.data.error));
        } else {
          resolve(event.data.value);
        }
      };
      w.onerror = (event) => {
        event.preventDefault();
        finish();
        replace();
        reject(new Error('the worker failed: ' + (event.message || 'no reason given')));
      };
      if (signal) signal.addEventListener('abort', stop);
      try {
        w.postMessage({ id, task, params });
      } catch (e) {
        finish();
        reject(e);
      }
    });
  }

  async function perform(task, params, signal) {
    if (signal && signal.aborted) throw aborted();
    if (worker === null) worker = await workerReady();
    if (signal && signal.aborted) throw aborted();
    if (worker === false) return tasks[task](...params);
    return inWorker(worker, task, params, signal);
  }

  // The result as the page sees it: the console as text when asked for (a
  // run's console can be larger than a string may be).
  function withText(result) {
    for (const [name, bytes] of [['stdout', result.stdoutBytes], ['stderr', result.stderrBytes]]) {
      let text = null;
      Object.defineProperty(result, name, {
        enumerable: true,
        get: () => (text === null ? (text = decoder.decode(bytes)) : text),
      });
    }
    return result;
  }

  // Tasks one after another: each run has the one folder to itself.
  let queue = Promise.resolve();
  function inTurn(task) {
    const next = queue.then(task, task);
    queue = next.catch(() => {});
    return next;
  }

  window.pixelsieve = {
    run: (files, args, options) => {
      const signal = options && options.signal;
      const plain = files.map((f) => ({ name: f.name, bytes: f.bytes }));
      return inTurn(() => perform('run', [plain, args], signal)).then(withText);
    },
    switches: () => inTurn(() => perform('switches', [])),
    memoryBytes: () => inTurn(() => perform('memoryBytes', [])),
    where: () => inTurn(async () => {
      if (worker === null) worker = await workerReady();
      return worker === false ? 'page' : 'worker';
    }),
  };
})(self);
