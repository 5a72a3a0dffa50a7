// window.pixelsieve: the program's own runs in the page.
//
//   pixelsieve.run(files, args) -> Promise of {status, stdout, stderr,
//     stdoutBytes, stderrBytes, outputs}
//
// files: [{name, bytes}] (bytes a Uint8Array), placed in the run's current
// folder under their names; args: the arguments after the program's name, as
// on a command line. The result is the native program's for the same files and
// arguments in an empty folder: the exit status, standard output and error (as
// text, decoded when first read, and as bytes) and every file the run wrote,
// [{name, bytes}] by name.
// Each run has a folder of its own, removed afterwards: no run sees another's.
//
//   pixelsieve.switches() -> Promise of the switch table (see --help):
//     [{name, rule: 'none'|'optional'|'text'|'choice', value, help, choices}]
//
//   pixelsieve.memoryBytes() -> Promise of the WebAssembly memory's size, the
//     most the runs so far have held at once (it only grows).
'use strict';

(function () {
  const runFolder = '/run';
  const consoleFolder = '/console';
  let module = null;

  function load() {
    if (module === null) module = createPixelSieve();
    return module;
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

  const decoder = new TextDecoder('utf-8');

  async function run(files, args) {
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
      const result = { status, stdoutBytes, stderrBytes, outputs };
      // As text when asked for: a run's console can be larger than a string may be.
      for (const [name, bytes] of [['stdout', stdoutBytes], ['stderr', stderrBytes]]) {
        let text = null;
        Object.defineProperty(result, name, {
          enumerable: true,
          get: () => (text === null ? (text = decoder.decode(bytes)) : text),
        });
      }
      return result;
    } finally {
      for (const at of pointers) M._free(at);
      FS.chdir('/');
      removeTree(FS, runFolder);
      removeTree(FS, consoleFolder);
    }
  }

  async function switches() {
    const M = await load();
    const at = M._pixelsieve_switches();
    try {
      return JSON.parse(M.UTF8ToString(at));
    } finally {
      M._free(at);
    }
  }

  // Runs one after another: each has the one folder to itself.
  let queue = Promise.resolve();
  function inTurn(task) {
    const next = queue.then(task, task);
    queue = next.catch(() => {});
    return next;
  }

  window.pixelsieve = {
    run: (files, args) => inTurn(() => run(files, args)),
    switches: () => inTurn(switches),
    memoryBytes: () => inTurn(async () => (await load()).HEAP8.length),
  };
})();
