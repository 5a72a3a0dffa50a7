// The page: pictures in, a control for every switch of the program's own
// table, and after every change two runs of the program through
// window.pixelsieve.run: the output as asked, and the same switches as
// --format:png for the preview. A change made while they go on drops them.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  // Switches the preview leaves out: its own format and file, and what only
  // other formats take.
  const notForPreview = new Set(['--format', '--file-output', '--scale', '--lvgl', '--lvgl-cf', '--compress',
    '--quiet', '--nooutput', '--strict', '--name', '--layout', '--prefix']);
  // More than this is not put on the page as text (a browser's text box and
  // strings have their limits); the bytes are still there to download.
  const kMostShown = 8 << 20;
  let table = [];
  let files = [];  // [{name, bytes}], the first picture first
  let downloadUrl = null;
  let runs = 0;

  // --- the controls, made from the switch table -----------------------------

  function controlId(name) {
    return 'switch' + name;
  }

  function makeControl(sw) {
    const row = document.createElement('div');
    row.className = 'switch';
    row.title = sw.help;
    const label = document.createElement('label');
    label.htmlFor = controlId(sw.name);
    label.textContent = sw.name;
    let control;
    if (sw.choices.length > 0) {
      control = document.createElement('select');
      const none = document.createElement('option');
      none.value = '';
      none.textContent = '(default)';
      control.append(none);
      for (const choice of sw.choices) {
        const option = document.createElement('option');
        option.value = choice;
        option.textContent = choice;
        control.append(option);
      }
    } else if (sw.rule === 'none') {
      control = document.createElement('input');
      control.type = 'checkbox';
    } else {
      control = document.createElement('input');
      control.type = 'text';
      control.placeholder = sw.rule === 'optional' ? '(on when not empty or ticked)' : sw.value.replace(/^[:[]+|\]$/g, '');
      if (sw.rule === 'optional') {
        const tick = document.createElement('input');
        tick.type = 'checkbox';
        tick.id = controlId(sw.name) + '-on';
        tick.className = 'tick';
        row.append(tick);
      }
    }
    control.id = controlId(sw.name);
    control.dataset.switch = sw.name;
    const help = document.createElement('span');
    help.className = 'help';
    help.textContent = sw.value + ' ' + sw.help;
    row.prepend(label);
    row.append(control, help);
    return row;
  }

  // The switches as the controls give them, in table order.
  function switchArguments() {
    const args = [];
    for (const sw of table) {
      const control = $(controlId(sw.name));
      if (control.type === 'checkbox') {
        if (control.checked) args.push(sw.name);
        continue;
      }
      const value = control.value.trim();
      const tick = $(controlId(sw.name) + '-on');
      if (value !== '') args.push(sw.name + ':' + value);
      else if (tick && tick.checked) args.push(sw.name);
    }
    return args;
  }

  // --- the pictures ------------------------------------------------------------

  async function takeFiles(list) {
    const taken = [];
    for (const file of list) taken.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    if (taken.length === 0) return;
    files = taken;
    const shown = $('file-list');
    shown.replaceChildren(...files.map((f) => {
      const item = document.createElement('li');
      item.textContent = f.name + ' (' + f.bytes.length + ' bytes)';
      return item;
    }));
    update();
  }

  // --- the command line --------------------------------------------------------

  function shellWord(word) {
    return /^[A-Za-z0-9_@%+=:,./-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
  }

  function withFileOutput(args) {
    return args.some((a) => a === '--file-output' || a.startsWith('--file-output:')) ? args : [...args, '--file-output'];
  }

  // --- the results ---------------------------------------------------------------

  function showMessages(result) {
    const box = $('messages');
    box.replaceChildren();
    const lines = shownText(result.stderrBytes).split('\n').filter((line) => line !== '');
    for (const line of lines) {
      const p = document.createElement('p');
      p.className = result.status === 0 ? 'warning' : 'error';
      p.textContent = line;
      box.append(p);
    }
    if (result.status !== 0) {
      const p = document.createElement('p');
      p.className = 'error';
      p.textContent = 'Exit status ' + result.status + '.';
      box.append(p);
    }
  }

  // The bytes as text, the start of them when they are many.
  function shownText(bytes) {
    if (bytes.length <= kMostShown) return new TextDecoder().decode(bytes);
    return new TextDecoder().decode(bytes.subarray(0, kMostShown)) + '\n... (' + bytes.length + ' bytes in all)';
  }

  function isText(bytes) {
    if (bytes.includes(0)) return false;
    try {
      new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      return true;
    } catch (e) {
      return false;
    }
  }

  function showOutput(result) {
    const file = result.outputs[0] ||
      (result.stdoutBytes.length > 0 && result.status === 0 ? { name: 'output', bytes: result.stdoutBytes } : null);
    const output = $('output');
    const link = $('download');
    if (downloadUrl !== null) URL.revokeObjectURL(downloadUrl);
    downloadUrl = null;
    if (file === null) {
      $('output-name').textContent = '';
      output.value = '';
      link.classList.add('disabled');
      link.removeAttribute('href');
      $('copy').disabled = true;
      return;
    }
    $('output-name').textContent = file.name + ' (' + file.bytes.length + ' bytes)';
    const text = file.bytes.length <= kMostShown && isText(file.bytes);
    output.value = text ? new TextDecoder().decode(file.bytes)
      : '(' + file.bytes.length + ' bytes' + (file.bytes.length > kMostShown ? ', too many to show' : '') +
        ': download them)';
    $('copy').disabled = !text;
    downloadUrl = URL.createObjectURL(new Blob([file.bytes], { type: 'application/octet-stream' }));
    link.href = downloadUrl;
    link.download = file.name.split('/').pop();
    link.classList.remove('disabled');
  }

  async function showPreview(result, signal) {
    if (signal.aborted) return;
    const canvas = $('preview');
    const png = result.outputs.find((o) => o.name === previewName());
    if (result.status !== 0 || !png) {
      canvas.width = 1;
      canvas.height = 1;
      canvas.style.width = canvas.style.height = '0';
      $('preview-note').textContent = 'No preview: ' + (shownText(result.stderrBytes).trim() || 'the run made none');
      return;
    }
    // The samples as they are: the program's PNG holds the panel's own values.
    const picture = await createImageBitmap(new Blob([png.bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    if (signal.aborted) {
      picture.close();
      return;
    }
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.drawImage(picture, 0, 0);
    picture.close();
    fitPreview();
  }

  // Whole pixels where they fit, smaller where the box is too small.
  function fitPreview() {
    const canvas = $('preview');
    if (canvas.width <= 1 && canvas.height <= 1) return;
    const box = $('preview-box');
    const room = Math.min((box.clientWidth - 2) / canvas.width, Math.max(box.clientHeight - 2, 298) / canvas.height);
    const scale = room >= 1 ? Math.floor(room) : room;
    canvas.style.width = canvas.width * scale + 'px';
    canvas.style.height = canvas.height * scale + 'px';
    $('preview-note').textContent = canvas.width + ' x ' + canvas.height + ' pixels, shown ' +
      (scale >= 1 ? scale + ' x' : Math.round(scale * 100) + '%');
  }

  function previewName() {
    let name = 'pixelsieve-preview.png';
    while (files.some((f) => f.name === name)) name = '_' + name;
    return name;
  }

  // One refresh: the output run, then the preview run. A newer change drops it
  // (`signal`): nothing of it is shown once a newer one has begun.
  async function refresh(signal) {
    if (files.length === 0) {
      $('command').textContent = 'pixelsieve PICTURE [SWITCH...]';
      return;
    }
    const switches = switchArguments();
    const args = withFileOutput([...files.map((f) => f.name), ...switches]);
    $('command').textContent = ['pixelsieve', ...args].map(shellWord).join(' ');
    const result = await window.pixelsieve.run(files, args, { signal });
    if (signal.aborted) return;
    showMessages(result);
    showOutput(result);
    $('console').textContent = shownText(result.stdoutBytes) + shownText(result.stderrBytes);
    const previewArgs = [...files.map((f) => f.name),
      ...switches.filter((a) => !notForPreview.has(a.split(':')[0])),
      '--format:png', '--quiet', '--file-output:' + previewName()];
    await showPreview(await window.pixelsieve.run(files, previewArgs, { signal }), signal);
  }

  // The refresh going on, if any: a change drops it and starts its own, so
  // the page always works on the newest state and shows no older result.
  let current = null;
  let dropped = 0;
  async function update() {
    const state = JSON.stringify([files.map((f) => f.name), switchArguments()]);
    if (current !== null) {
      if (current.state === state && current.files === files) return;
      current.controller.abort();
      document.body.dataset.dropped = String(++dropped);
    }
    const mine = { state, files, controller: new AbortController() };
    current = mine;
    document.body.dataset.state = 'running';
    try {
      await refresh(mine.controller.signal);
    } catch (e) {
      if (!mine.controller.signal.aborted) {
        const p = document.createElement('p');
        p.className = 'error';
        p.textContent = 'The page failed: ' + e;
        $('messages').replaceChildren(p);
      }
    }
    if (current !== mine) return;
    current = null;
    document.body.dataset.runs = String(++runs);
    document.body.dataset.state = 'ready';
  }

  // --- wiring ----------------------------------------------------------------------

  async function start() {
    try {
      table = await window.pixelsieve.switches();
    } catch (e) {
      const p = document.createElement('p');
      p.className = 'error';
      p.textContent = 'The program could not be loaded: ' + e;
      $('messages').replaceChildren(p);
      document.body.dataset.state = 'failed';
      return;
    }
    $('switches').replaceChildren(...table.map(makeControl));
    // Every control fires input as it changes (a select and a tick box too).
    $('switches').addEventListener('input', update);
    $('switches').addEventListener('submit', (e) => e.preventDefault());
    $('files').addEventListener('change', (e) => takeFiles(e.target.files));
    const drop = $('drop');
    document.addEventListener('dragover', (e) => {
      e.preventDefault();
      drop.classList.add('over');
    });
    document.addEventListener('dragleave', () => drop.classList.remove('over'));
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      drop.classList.remove('over');
      takeFiles(e.dataTransfer.files);
    });
    $('copy').addEventListener('click', async () => {
      const output = $('output');
      try {
        await navigator.clipboard.writeText(output.value);
      } catch (e) {
        output.select();
        document.execCommand('copy');
      }
    });
    window.addEventListener('resize', fitPreview);
    document.body.dataset.runs = '0';
    document.body.dataset.dropped = '0';
    await update();
  }

  start();
})();
