// The page's half of the web edition's machine (platform/web/web_machine.cpp calls
// ShelfdexPage): the canvas, the key queue, the clock's waits, the tones, the
// downloads, the console's text, the disc and the customer's folder. window.shelfdex
// is what the page tells whoever watches it (the browser tests).
'use strict';
(() => {
  const params = new URLSearchParams(location.search);
  let disc = params.get('disc') || 'disc/';
  if (!disc.endsWith('/')) disc += '/';
  const HOME = '/home/shelfdex';
  const DISC = '/disc';

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  const frame = context.createImageData(640, 480);
  const consoleText = $('console');
  const loading = $('loading');
  const progress = $('progress');
  const endedBox = $('ended');
  const printDialog = $('print-dialog');
  const reportBox = $('report');

  function base64(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  const watch = window.shelfdex = {
    keyWaits: 0,
    state: 'loading',
    exitCode: null,
    printouts: [],
    screen: () => base64(context.getImageData(0, 0, 640, 480).data),
  };

  // The largest whole factor that fits the window.
  function fit() {
    const f = Math.max(1, Math.floor(Math.min(innerWidth / 640, innerHeight / 480)));
    canvas.style.width = 640 * f + 'px';
    canvas.style.height = 480 * f + 'px';
  }
  addEventListener('resize', fit);
  fit();

  // Keys. The program's keys (F1 help, F3 find, F5 reload, F7 caret browsing, Tab,
  // Backspace, Alt+letters) are the program's alone while the page has the focus; the
  // browser keeps its Ctrl shortcuts (Ctrl+R, Ctrl+W...), which the program also sees as
  // the PC console gives them, and Meta and Alt+F4, which it does not.
  const ctrlKeysOfProgram = /^(Enter|NumpadEnter|Backspace|Home|End|Arrow(Left|Right|Up|Down)|Page(Up|Down)|Insert|Delete|F([1-9]|1[0-2])|Numpad\d|NumpadDecimal)$/;
  const keys = [];
  let wake = null;
  let heldMods = 0;
  function modsOf(e) {
    const state = (name) => (e.getModifierState && e.getModifierState(name)) || false;
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (state('AltGraph') ? 8 : 0) |
           (state('NumLock') ? 16 : 0) | (state('CapsLock') ? 32 : 0);
  }
  const browsersAlone = (e) => e.metaKey || (e.altKey && e.code === 'F4');
  function browserKeeps(e) {
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    return e.ctrlKey && !altGraph && !ctrlKeysOfProgram.test(e.code);
  }
  document.addEventListener('keydown', (e) => {
    heldMods = modsOf(e);
    if (watch.state !== 'running' || browsersAlone(e)) return;
    if (!browserKeeps(e)) e.preventDefault();
    startAudio();
    keys.push({ code: e.code, key: e.key, mods: heldMods });
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  });
  document.addEventListener('keyup', (e) => {
    heldMods = modsOf(e);
    if (watch.state === 'running' && e.key === 'Alt') e.preventDefault();  // no menu bar on Alt's release
  });

  // The speaker: a square wave, started at the first key (browsers let a page sound
  // only after the user has done something).
  let audio = null, gain = null, oscillator = null;
  function startAudio() {
    if (audio) return;
    try {
      audio = new AudioContext();
      gain = audio.createGain();
      gain.gain.value = 0.05;
      gain.connect(audio.destination);
    } catch (err) {
      audio = false;
    }
  }
  function tone(hertz) {
    if (!audio) return;
    if (hertz > 0) {
      if (!oscillator) {
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.connect(gain);
        oscillator.start();
      }
      oscillator.frequency.setValueAtTime(hertz, audio.currentTime);
    } else if (oscillator) {
      oscillator.stop();
      oscillator.disconnect();
      oscillator = null;
    }
  }

  // A report, as the printer would have set it: 76 columns, a page of paper a page.
  function openPrintDialog(text) {
    reportBox.textContent = '';
    for (const page of text.split('\f')) {
      if (!page.replace(/[\r\n]/g, '')) continue;
      const pre = document.createElement('pre');
      pre.textContent = page.replace(/\r\n/g, '\n');
      reportBox.appendChild(pre);
    }
    setTimeout(() => print(), 0);
  }

  function deliverReport(name, cp437, utf8) {
    try {
      if (!('download' in HTMLAnchorElement.prototype)) return false;
      const url = URL.createObjectURL(new Blob([utf8], { type: 'text/plain;charset=utf-8' }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    } catch (err) {
      console.warn('shelfdex: the download could not start:', err);
      return false;
    }
    watch.printouts.push({ name, bytes: base64(cp437) });
    if (printDialog.checked) openPrintDialog(new TextDecoder().decode(utf8));
    return true;
  }

  function showEnd(code) {
    watch.exitCode = code;
    watch.state = code === 0 ? 'ended' : 'failed';
    canvas.hidden = true;
    consoleText.hidden = false;
    loading.hidden = true;
    endedBox.hidden = false;
    $('again').focus();
  }
  $('again').addEventListener('click', () => location.reload());

  window.ShelfdexPage = {
    showMode(graphics) {
      // Text mode shows the console, which keeps its text as a terminal does.
      canvas.hidden = !graphics;
      consoleText.hidden = graphics;
      if (graphics) canvas.focus();
    },
    present(rgba) {
      frame.data.set(rgba);
      context.putImageData(frame, 0, 0);
    },
    keyWaitBegins() { watch.keyWaits++; },
    // Once the browser has painted the canvas: a frame paints after its animation
    // callbacks. A hidden page gets no frames and goes on at the timer.
    painted: () => new Promise((resolve) => {
      requestAnimationFrame(() => setTimeout(resolve, 0));
      setTimeout(resolve, 100);
    }),
    nextKeyEvent: () => (keys.length ? Promise.resolve() : new Promise((resolve) => { wake = resolve; })),
    takeKeyEvent: () => keys.shift() || null,
    modifiers: () => heldMods,
    sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    date() {
      const m = /^\d{8}$/.exec(params.get('date') || '');
      return m ? Number(m[0]) : 0;
    },
    tone,
    deliverReport,
    console(text) { consoleText.textContent += text; },
    ended: showEnd,
    // The customer's folder into IndexedDB (one transaction), one tab at a time; 0, or
    // the error number the program is told.
    async syncFiles(noSpace, ioError) {
      const sync = () => new Promise((resolve) => Module.FS.syncfs(false, (err) => resolve(err || null)));
      let err;
      try {
        err = navigator.locks ? await navigator.locks.request('shelfdex-customer-folder', sync) : await sync();
      } catch (e) {
        err = e;
      }
      if (!err) return 0;
      console.warn('shelfdex: the customer details could not be kept:', err);
      return String(err && (err.name || err)).includes('Quota') ? noSpace : ioError;
    },
  };

  // The disc, fetched whole before the program starts (its listing is files.json,
  // which shelfdex-disc web writes). A file that cannot be fetched is left out, and the
  // program reports it missing, as it would on the desktop.
  async function loadDisc(FS) {
    let listing = [];
    try {
      const r = await fetch(disc + 'files.json');
      if (r.ok) listing = await r.json();
    } catch (err) {
      listing = [];
    }
    const total = listing.reduce((sum, f) => sum + (f.size || 0), 0) || 1;
    let done = 0;
    progress.max = total;
    await Promise.all(listing.map(async (f) => {
      let r;
      try {
        r = await fetch(disc + encodeURIComponent(f.name));
      } catch (err) {
        return;
      }
      if (!r.ok || !r.body) return;
      const parts = [];
      let size = 0;
      const reader = r.body.getReader();
      for (;;) {
        const { done: end, value } = await reader.read();
        if (end) break;
        parts.push(value);
        size += value.length;
        done += value.length;
        progress.value = done;
      }
      const bytes = new Uint8Array(size);
      let at = 0;
      for (const p of parts) {
        bytes.set(p, at);
        at += p.length;
      }
      FS.writeFile(DISC + '/' + f.name, bytes);
    }));
  }

  function restoreHome(FS) {
    return new Promise((resolve) => FS.syncfs(true, (err) => {
      if (err) console.warn('shelfdex: the saved customer details could not be read:', err);
      resolve();
    }));
  }

  window.Module = {
    canvas,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(DISC);
      FS.mkdirTree(HOME);
      FS.mount(FS.filesystems.IDBFS, {}, HOME);
      Module.addRunDependency('shelfdex-files');
      Promise.all([loadDisc(FS), restoreHome(FS)]).then(() => Module.removeRunDependency('shelfdex-files'));
    }],
    onRuntimeInitialized() {
      loading.hidden = true;
      watch.state = 'running';
    },
    onAbort(what) {
      consoleText.textContent += '\nShelfdex stopped: ' + what + '\n';
      showEnd(1);
    },
  };

  // The program itself, once the page's side of it is in place.
  const program = document.createElement('script');
  program.src = 'shelfdex.js';
  program.onerror = () => {
    consoleText.textContent = 'Shelfdex could not be loaded (shelfdex.js).\n';
    showEnd(1);
  };
  document.body.appendChild(program);
  window.focus();

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('shelfdex: no offline copy:', err));
  }
})();
