// The page around the calculator: the canvas at a whole scale of its pixels,
// the program files' import and export, the settings kept when the page goes.
'use strict';
var Module = {
  canvas: document.getElementById('screen'),
  programsDir: '/programs',
  onFirstFrame: function() { window.qktFirstFrame = performance.now(); },
  onResize: function() { fitCanvas(); },
  onFilesKept: function() { listFiles(); },
  onEnded: function() { note('QKT Calc has ended; reload the page to start it again.'); },
  onRuntimeInitialized: function() { listFiles(); },
};

function note(text) { document.getElementById('note').textContent = text; }

// The largest whole number of device pixels per screen pixel that fits.
function fitCanvas() {
  var c = Module.canvas, dpr = window.devicePixelRatio || 1;
  var bar = document.getElementById('bar').offsetHeight;
  var k = Math.max(1, Math.floor(Math.min(window.innerWidth * dpr / c.width,
                                          (window.innerHeight - bar) * dpr / c.height)));
  c.style.width = (c.width * k / dpr) + 'px';
  c.style.height = (c.height * k / dpr) + 'px';
}
window.addEventListener('resize', fitCanvas);
fitCanvas();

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

document.getElementById('importFile').addEventListener('change', function(e) {
  var file = e.target.files[0];
  e.target.value = '';
  if (!file) return;
  file.arrayBuffer().then(function(buffer) {
    var name = programName(file.name);
    Module.FS.writeFile(Module.programsDir + '/' + name, new Uint8Array(buffer));
    Module.qktKeepPrograms();
    note(name + ' imported');
    Module.canvas.focus();
  });
});

// What the calculator writes when it closes, written as the page goes.
window.addEventListener('pagehide', function() {
  if (Module._qkt_save_settings) Module._qkt_save_settings();
});
document.addEventListener('visibilitychange', function() {
  if (document.visibilityState === 'hidden' && Module._qkt_save_settings) Module._qkt_save_settings();
});

// The calculator's state as `qkt keys` prints it, for scripts and tests.
window.qktState = function() { return JSON.parse(Module.UTF8ToString(Module._qkt_state())); };
window.qktKeyPlace = function(name) {
  var text = Module._malloc(name.length * 3 + 1);
  Module.stringToUTF8(name, text, name.length * 3 + 1);
  var p = Module._qkt_key_place(text);
  Module._free(text);
  return p < 0 ? null : {x: Math.floor(p / 65536), y: p % 65536};
};
