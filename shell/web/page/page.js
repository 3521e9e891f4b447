// The page around the calculator: its windows centred and scaled to the
// viewport, the program files' import and export, what the display says for
// screen readers, the settings kept when the page goes, the offline copy.
'use strict';
// The screen the calculator is given: its main window's top left corner at
// (0, 0), placed so that the main window is in the middle of the page; it
// reaches to the page's right and bottom edges. reachW, reachH: how far the
// windows on it reach. scale: device pixels per screen pixel; upscale: whole
// device pixels per screen pixel on the canvas.
var view = {calcW: 0, calcH: 0, reachW: 0, reachH: 0, screenW: 640, screenH: 480, scale: 1, upscale: 1};
var Module = {
  canvas: document.getElementById('screen'),
  programsDir: '/programs',
  qktView: view,
  onFirstFrame: function() { window.qktFirstFrame = performance.now(); },
  onLayout: function() { fitCanvas(); },
  onStorageMounted: function() { listFiles(); },
  onFilesKept: function() { listFiles(); },
  onPresent: function() { sayLater(); },
  onClaim: function(owner) {
    Module.qktOwner = owner;
    document.getElementById('import').disabled = !owner;
  },
  onEnded: function(refused) {
    note(refused ? 'QKT Calc runs in another tab of this page; it starts here when that one closes.'
                 : 'QKT Calc has ended; reload the page to start it again.');
  },
};

function note(text) { document.getElementById('note').textContent = text; }

// Device pixels per calculator pixel for a fit of fit: a whole number
// where that fills nine tenths of the room, else the fit itself (drawn at
// the next whole number and smoothed down to it, so the pixels stay sharp).
function chooseScale(fit) {
  var whole = Math.floor(fit);
  return whole >= 1 && whole >= 0.9 * fit ? whole : fit;
}

function fitCanvas() {
  if (!view.calcW) return;
  var dpr = window.devicePixelRatio || 1, bar = document.getElementById('bar').offsetHeight;
  var room = document.documentElement;
  var width = room.clientWidth * dpr, height = Math.max(1, room.clientHeight - bar) * dpr;
  var s = chooseScale(Math.min(width / view.calcW, height / view.calcH));
  var centred = function(room, size) { return Math.max(0, Math.round((room - size * s) / 2)); };
  // A window that reaches past the room right of or below the calculator's
  // corner (the help on a phone) is shown whole: smaller, the calculator aside.
  var wide = view.reachW > Math.floor((width - centred(width, view.calcW)) / s + 1e-6);
  var tall = view.reachH > Math.floor((height - centred(height, view.calcH)) / s + 1e-6);
  if (wide) s = Math.min(s, width / view.reachW);
  if (tall) s = Math.min(s, height / view.reachH);
  var left = centred(width, view.calcW), top = centred(height, view.calcH);
  if (wide) left = Math.max(0, Math.min(left, Math.floor(width - view.reachW * s)));
  if (tall) top = Math.max(0, Math.min(top, Math.floor(height - view.reachH * s)));
  view.screenW = Math.max(view.calcW, Math.floor((width - left) / s + 1e-6));
  view.screenH = Math.max(view.calcH, Math.floor((height - top) / s + 1e-6));
  view.scale = s;
  view.upscale = Math.max(1, Math.ceil(s - 1e-6));
  var c = Module.canvas;
  c.style.left = (left / dpr) + 'px';
  c.style.top = (bar + top / dpr) + 'px';
  c.style.width = (view.screenW * s / dpr) + 'px';
  c.style.height = (view.screenH * s / dpr) + 'px';
  c.classList.toggle('whole', view.upscale === s);
  if (Module.qktResized) Module.qktResized();
}
window.addEventListener('resize', fitCanvas);

// The middle of a screen pixel in the page's CSS pixels (client coordinates).
window.qktScreenPoint = function(x, y) {
  var r = Module.canvas.getBoundingClientRect();
  return {x: r.left + (x + 0.5) * r.width / view.screenW, y: r.top + (y + 0.5) * r.height / view.screenH};
};

function listFiles() {
  var select = document.getElementById('files'), keep = select.value;
  select.textContent = '';
  var names = [];
  try {
    names = Module.FS.readdir(Module.programsDir).filter(function(n) {
      return Module.FS.isFile(Module.FS.stat(Module.programsDir + '/' + n).mode) && !/\.tmp\d*$/.test(n);
    }).sort();
  } catch (e) {}
  names.forEach(function(n) {
    var o = document.createElement('option');
    o.value = o.textContent = n;
    select.appendChild(o);
  });
  if (names.indexOf(keep) >= 0) select.value = keep;
  document.getElementById('export').disabled = names.length === 0;
}

document.getElementById('export').addEventListener('click', function() {
  var name = document.getElementById('files').value;
  if (!name) return;
  var data = Module.FS.readFile(Module.programsDir + '/' + name);
  var a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
  a.download = name;
  a.click();
  setTimeout(function() { URL.revokeObjectURL(a.href); }, 1000);
  Module.canvas.focus();
});

document.getElementById('import').addEventListener('click', function() {
  document.getElementById('importFile').click();
});

// A name the file name dialog can list: the file's own, without folders,
// with the calculator's extension.
function programName(name) {
  name = name.replace(/^.*[\\\/]/, '').replace(/[^A-Za-z0-9._ -]/g, '_');
  if (!/\.qkt$/i.test(name)) name += '.qkt';
  return name;
}

var importFile = document.getElementById('importFile');
importFile.addEventListener('cancel', function() { Module.canvas.focus(); });
importFile.addEventListener('change', function(e) {
  var file = e.target.files[0];
  e.target.value = '';
  Module.canvas.focus();
  if (!file || !Module.qktOwner) return;
  file.arrayBuffer().then(function(buffer) {
    var name = programName(file.name);
    Module.FS.writeFile(Module.programsDir + '/' + name, new Uint8Array(buffer));
    Module.qktKeepPrograms();
    note(name + ' imported');
  });
});

// What the display shows, and each box as it comes, for screen readers:
// once the calculator waits again after a change.
var said = {text: '', boxes: 0, timer: null};
function sayLater() {
  if (said.timer === null) said.timer = setTimeout(say, 150);
}
function say() {
  said.timer = null;
  if (!Module.qktIdle || !Module.qktIdle()) { sayLater(); return; }
  var s = window.qktState(), parts = [s.display.trim()];
  if (s.boxes.length > said.boxes) {
    var b = s.boxes[s.boxes.length - 1];
    parts.unshift(b.caption + ': ' + b.text);
  }
  said.boxes = s.boxes.length;
  var text = parts.join('. ');
  if (text !== said.text) document.getElementById('said').textContent = said.text = text;
}

// What the calculator writes when it closes, written as the page goes.
window.addEventListener('pagehide', function() {
  if (Module._qkt_save_settings) Module._qkt_save_settings();
});
document.addEventListener('visibilitychange', function() {
  if (document.visibilityState === 'hidden' && Module._qkt_save_settings) Module._qkt_save_settings();
});

// The calculator's state as `qkt keys` prints it, for scripts and tests.
window.qktState = function() { return JSON.parse(Module.UTF8ToString(Module._qkt_state())); };
// The middle of the key that `qkt keys` calls name, in CSS pixels; null for none.
window.qktKeyPlace = function(name) {
  var text = Module._malloc(name.length * 3 + 1);
  Module.stringToUTF8(name, text, name.length * 3 + 1);
  var p = Module._qkt_key_place(text);
  Module._free(text);
  return p < 0 ? null : window.qktScreenPoint(Math.floor(p / 65536), p % 65536);
};

// The files kept for offline use by the service worker; a new version it
// has fetched meanwhile is taken at this start, before the calculator runs.
// The calculator for a browser that suspends WebAssembly itself, else the
// one instrumented for Asyncify (sw.js keeps the same one offline).
function startCalculator() {
  var script = document.createElement('script');
  script.src = 'Suspending' in WebAssembly ? 'qktcalc.js' : 'qktcalc_asyncify.js';
  document.body.appendChild(script);
}
if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('sw.js').then(function(registration) {
    if (registration.waiting && navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener('controllerchange', function() { location.reload(); });
      registration.waiting.postMessage('take over');
      return;
    }
    startCalculator();
    // Looks for a new version now: fetched meanwhile, it is taken at the next start.
    registration.update().catch(function() {});
  }, startCalculator);
} else {
  startCalculator();
}
