// The page's half of the web back-end (web_backend.cpp): the event queue fed
// by the canvas (mouse, finger, keys), the waits, the screen's size and its
// picture on the canvas, the beep, the title, the files, the clipboard, the
// one tab that runs the calculator.
mergeInto(LibraryManager.library, {
  $QktPage: {
    queue: [],
    wake: null,       // resumes a suspended wait
    canvas: null,     // the page's, at a whole number of its pixels per screen pixel
    context: null,
    frame: null,      // the screen at one pixel per pixel
    frameContext: null,
    touch: null,      // the finger on the calculator, while it is there
    wheelTurn: 0,     // of the wheel, in notches towards the user, not yet passed on
    held: {},         // the keys down on the canvas, by their code
    audio: null,
    syncing: false,
    syncAgain: false,
    settingsKey: 'qktcalc.settings',
    channel: null,
    heldPaste: null,  // a paste key, waiting for the browser's paste event
    pasted: null,     // the text of that paste event, while its key is handled
    queued: 0,        // the calculator's flag (an int): 1 while events wait here

    // A wait of the calculator: start(wakeUp) begins it; wakeUp(value) ends
    // it, value (0 for none) the result of the call the calculator made.
    // Suspended by Asyncify's instrumented code, or with its stack as it is
    // where the browser suspends WebAssembly itself (jspi.js.in).
    sleep: function(start) {
#if ASYNCIFY
      return Asyncify.handleSleep(start);
#else
      var now = true, value = null;
      var promise = new Promise(function(resolve) {
        start(function(v) { if (now) value = {v: v || 0}; resolve(v || 0); });
      });
      now = false;
      return value ? value.v : promise;
#endif
    },

    push: function(event) {
      QktPage.queue.push(event);
      if (QktPage.queued) HEAP32[QktPage.queued >> 2] = 1;
      if (QktPage.wake) QktPage.wake();
    },
    // The place of a pointer event on the screen, in its pixels.
    point: function(e) {
      var r = QktPage.canvas.getBoundingClientRect(), view = Module['qktView'];
      return [Math.floor((e.clientX - r.left) * view.screenW / r.width),
              Math.floor((e.clientY - r.top) * view.screenH / r.height)];
    },
    // Keys the browser keeps for itself: reload, its caret and address bar,
    // full screen, its tools. Alt+H, D, O and B stand in for F5 to F8.
    browserKey: function(e) {
      if (e.metaKey) return true;
      if (/^F([5-8]|1[12])$/.test(e.key)) return true;
      return e.ctrlKey && !e.altKey && /^[rwtnlq]$/i.test(e.key);
    },
    // Escape held this long leaves the calculator for the page's controls.
    leaveMs: 800,
    escapeSince: 0,
    leave: function() {
      var to = document.querySelector('[data-after-calculator]');
      if (to) to.focus();
    },
    // Keys still down when the canvas loses the focus come up there.
    releaseHeld: function() {
      for (var code in QktPage.held) QktPage.push({kind: 7, key: QktPage.held[code], code: code});
      QktPage.held = {};
    },
    // A finger: a tap is a click, a press held this long the right button
    // (the magnifier), a finger moved first a drag with the left button.
    longPressMs: 500,
    slopPx: 10,
    touchDown: function(e) {
      if (QktPage.touch) return;
      var p = QktPage.point(e), t = {id: e.pointerId, x: e.clientX, y: e.clientY, p: p, button: 0};
      QktPage.touch = t;
      t.timer = setTimeout(function() {
        if (QktPage.touch !== t || t.button) return;
        t.button = 2;
        QktPage.push({kind: 1, x: p[0], y: p[1]});
        QktPage.push({kind: 4, x: p[0], y: p[1]});
      }, QktPage.longPressMs);
    },
    touchMove: function(e) {
      var t = QktPage.touch;
      if (!t || t.id !== e.pointerId) return;
      if (!t.button) {
        if (Math.abs(e.clientX - t.x) + Math.abs(e.clientY - t.y) < QktPage.slopPx) return;
        t.button = 1;
        QktPage.push({kind: 1, x: t.p[0], y: t.p[1]});
        QktPage.push({kind: 2, x: t.p[0], y: t.p[1]});
      }
      var p = QktPage.point(e);
      QktPage.push({kind: 1, x: p[0], y: p[1]});
    },
    touchUp: function(e) {
      var t = QktPage.touch;
      if (!t || t.id !== e.pointerId) return;
      QktPage.touch = null;
      clearTimeout(t.timer);
      var p = QktPage.point(e);
      if (!t.button) {
        QktPage.push({kind: 1, x: t.p[0], y: t.p[1]});
        QktPage.push({kind: 2, x: t.p[0], y: t.p[1]});
        QktPage.push({kind: 3, x: t.p[0], y: t.p[1]});
      } else {
        QktPage.push({kind: t.button === 2 ? 5 : 3, x: p[0], y: p[1]});
      }
    },
    // The whole picture again at the page's scale (its size changed).
    redraw: function() {
      if (QktPage.frame) QktPage.show(0, 0, QktPage.frame.width, QktPage.frame.height);
    },
    // Part of the screen onto the page's canvas, each pixel a square of
    // whole device pixels; the browser scales that to its place, sharp.
    show: function(left, top, w, h) {
      var c = QktPage.canvas, f = QktPage.frame, k = Module['qktView'].upscale;
      if (c.width !== f.width * k || c.height !== f.height * k) {
        c.width = f.width * k;
        c.height = f.height * k;
        left = 0; top = 0; w = f.width; h = f.height;
      }
      if (w <= 0 || h <= 0) return;
      var ctx = QktPage.context;
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(f, left, top, w, h, left * k, top * k, w * k, h * k);
    },
    // Ctrl+V and Shift+Insert: the browser reads its clipboard for us and
    // hands the text over in a paste event, so their default stays.
    pasteKey: function(e) {
      return (e.ctrlKey && !e.altKey && !e.shiftKey && /^v$/i.test(e.key)) ||
             (e.shiftKey && !e.ctrlKey && !e.altKey && e.key === 'Insert');
    },
    // A held paste key goes on without a text when no paste event came.
    releasePaste: function() {
      var held = QktPage.heldPaste;
      QktPage.heldPaste = null;
      if (held) QktPage.push(held);
    },
    // Outside a key event the async clipboard is the only way; copy by the
    // editing command where the page may not use it.
    copyByCommand: function(text) {
      var area = document.createElement('textarea'), done = false;
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      try { done = document.execCommand('copy'); } catch (e) {}
      document.body.removeChild(area);
      QktPage.canvas.focus({focusVisible: false});
      return done;
    },
    listen: function() {
      var c = QktPage.canvas;
      var kinds = {move: 1, down: [2, 0, 4], up: [3, 0, 5]};
      c.addEventListener('pointermove', function(e) {
        if (e.pointerType !== 'mouse') { QktPage.touchMove(e); return; }
        var p = QktPage.point(e);
        var last = QktPage.queue[QktPage.queue.length - 1];
        // Only the latest place of the pointer matters.
        if (last && last.kind === 1) { last.x = p[0]; last.y = p[1]; if (QktPage.wake) QktPage.wake(); return; }
        QktPage.push({kind: 1, x: p[0], y: p[1]});
      });
      ['down', 'up'].forEach(function(what) {
        c.addEventListener('pointer' + what, function(e) {
          if (e.pointerType !== 'mouse') {
            e.preventDefault();
            if (what === 'down') {
              c.focus({focusVisible: false});
              c.setPointerCapture(e.pointerId);
              QktPage.touchDown(e);
            } else {
              QktPage.touchUp(e);
            }
            return;
          }
          var kind = kinds[what][e.button];
          if (!kind) return;
          e.preventDefault();
          c.focus({focusVisible: false});
          if (what === 'down') c.setPointerCapture(e.pointerId);
          var p = QktPage.point(e);
          QktPage.push({kind: kind, x: p[0], y: p[1]});
        });
      });
      // The wheel in notches, as the desktop's: a notch is 100 pixels, 3
      // lines or a page of the browser's turn; the rest waits for more.
      c.addEventListener('wheel', function(e) {
        e.preventDefault();
        QktPage.wheelTurn += e.deltaY * [0.01, 1 / 3, 1][e.deltaMode];
        var notches = Math.trunc(QktPage.wheelTurn);
        if (!notches) return;
        QktPage.wheelTurn -= notches;
        var p = QktPage.point(e);
        QktPage.push({kind: 10, x: p[0], y: p[1], wheel: -notches});
      }, {passive: false});
      c.addEventListener('pointercancel', QktPage.touchUp);
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      c.addEventListener('blur', QktPage.releaseHeld);
      ['keydown', 'keyup'].forEach(function(type) {
        c.addEventListener(type, function(e) {
          if (QktPage.browserKey(e)) return;
          if (e.key === 'Escape' && type === 'keydown') {
            if (!e.repeat) QktPage.escapeSince = performance.now();
            if (e.repeat) {
              e.preventDefault();
              if (performance.now() - QktPage.escapeSince >= QktPage.leaveMs) QktPage.leave();
              return;
            }
          }
          if (type === 'keydown') QktPage.held[e.code] = e.key;
          else delete QktPage.held[e.code];
          var event = {kind: type === 'keydown' ? 6 : 7, key: e.key, code: e.code, repeat: e.repeat,
                       ctrl: e.ctrlKey, alt: e.altKey};
          QktPage.releasePaste();
          if (type === 'keydown' && QktPage.pasteKey(e)) {
            // The browser's paste event follows within this key's turn.
            QktPage.heldPaste = event;
            setTimeout(QktPage.releasePaste, 0);
            return;
          }
          e.preventDefault();
          QktPage.push(event);
        });
      });
      // The text of a paste key, or of a paste from the browser's own menu
      // (kind 8: pasted as Shift+Insert would paste it).
      document.addEventListener('paste', function(e) {
        e.preventDefault();
        var event = QktPage.heldPaste || {kind: 8};
        QktPage.heldPaste = null;
        event.paste = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        QktPage.push(event);
      });
    },
  },

  // The calculator is about to start: its main window is width x height.
  qkt_page_start__deps: ['$QktPage', 'qkt_page_keep_programs'],
  qkt_page_start: function(width, height) {
    Module['qktKeepPrograms'] = _qkt_page_keep_programs;
    // Whether the calculator waits for input (scripts drive it by this).
    Module['qktIdle'] = function() { return QktPage.wake !== null && QktPage.queue.length === 0; };
    Module['qktSyncing'] = function() { return QktPage.syncing; };
    // The page's size changed: the screen's size, its scale.
    Module['qktResized'] = function() { QktPage.redraw(); QktPage.push({kind: 9}); };
    QktPage.canvas = Module['canvas'];
    QktPage.context = QktPage.canvas.getContext('2d', {alpha: false});
    QktPage.frame = document.createElement('canvas');
    QktPage.frameContext = QktPage.frame.getContext('2d', {alpha: false});
    Module['qktFrame'] = QktPage.frame;
    Module['qktView'].calcW = width;
    Module['qktView'].calcH = height;
    if (Module['onLayout']) Module['onLayout']();
    QktPage.listen();
    QktPage.canvas.focus({focusVisible: false});
  },

  // One tab of the page runs the calculator: 1 when this one holds the
  // lock, 0 when another does (this one then starts when that one is gone).
  qkt_page_claim__deps: ['$QktPage'],
  qkt_page_claim: function() {
    return QktPage.sleep(function(wakeUp) {
      if (!navigator.locks) {
        if (Module['onClaim']) Module['onClaim'](true);
        wakeUp(1);
        return;
      }
      var name = 'qktcalc:' + location.pathname.replace(/[^\/]*$/, '');
      navigator.locks.request(name, {ifAvailable: true}, function(lock) {
        if (Module['onClaim']) Module['onClaim'](!!lock);
        if (!lock) {
          navigator.locks.request(name, function() { location.reload(); return new Promise(function() {}); });
          wakeUp(0);
          return;
        }
        wakeUp(1);
        // Held while the page lives.
        return new Promise(function() {});
      });
    });
  },

  // The windows reach this far right and down on the screen.
  qkt_page_windows_reach: function(right, bottom) {
    var view = Module['qktView'];
    if (view.reachW === right && view.reachH === bottom) return;
    view.reachW = right;
    view.reachH = bottom;
    if (Module['onLayout']) Module['onLayout']();
  },

  qkt_page_screen_size: function() {
    var view = Module['qktView'];
    return (view.screenW << 16) | view.screenH;
  },

  // A running program polls for events between its lines; it asks for them
  // only when this flag says some are here.
  qkt_page_watch_queue__deps: ['$QktPage'],
  qkt_page_watch_queue: function(queued) {
    QktPage.queued = queued;
  },

  qkt_page_take_event__deps: ['$QktPage'],
  qkt_page_take_event: function(fields, key, keySize, code, codeSize) {
    var e = QktPage.queue.shift();
    if (!QktPage.queue.length && QktPage.queued) HEAP32[QktPage.queued >> 2] = 0;
    if (!e) return 0;
    // A pasted text lives as long as the events of its own key.
    QktPage.pasted = typeof e.paste === 'string' ? e.paste : null;
    var f = fields >> 2;
    HEAP32[f] = e.x | 0;
    HEAP32[f + 1] = e.y | 0;
    HEAP32[f + 2] = e.repeat ? 1 : 0;
    HEAP32[f + 3] = e.ctrl ? 1 : 0;
    HEAP32[f + 4] = e.alt ? 1 : 0;
    HEAP32[f + 5] = e.wheel | 0;
    stringToUTF8(e.key || '', key, keySize);
    stringToUTF8(e.code || '', code, codeSize);
    return e.kind;
  },

  // Sleeps until the page queues an event or timeoutMs has passed (< 0: no limit).
  qkt_page_wait__deps: ['$QktPage'],
  qkt_page_wait: function(timeoutMs) {
    return QktPage.sleep(function(wakeUp) {
      var timer = null;
      var done = function() {
        QktPage.wake = null;
        if (timer !== null) clearTimeout(timer);
        wakeUp(0);
      };
      if (QktPage.queue.length) { setTimeout(done, 0); return; }
      QktPage.wake = done;
      if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
    });
  },

  // One turn of the page's own work (input, painting), as soon as it is done:
  // a message to ourselves is not held back as a chain of timeouts is.
  qkt_page_yield__deps: ['$QktPage'],
  qkt_page_yield: function() {
    return QktPage.sleep(function(wakeUp) {
      if (!QktPage.channel) QktPage.channel = new MessageChannel();
      QktPage.channel.port1.onmessage = function() { wakeUp(0); };
      QktPage.channel.port2.postMessage(0);
    });
  },

  qkt_page_present__deps: ['$QktPage'],
  qkt_page_present: function(pixels, width, height, stride, left, top, right, bottom) {
    var f = QktPage.frame;
    if (f.width !== width || f.height !== height) {
      f.width = width;
      f.height = height;
      left = 0; top = 0; right = width; bottom = height;
    }
    var w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    var image = QktPage.frameContext.createImageData(w, h);
    var out = new Uint32Array(image.data.buffer);
    // 0x00RRGGBB to the bytes R, G, B, A.
    for (var y = 0; y < h; ++y) {
      var from = (pixels >> 2) + (top + y) * stride + left, to = y * w;
      for (var x = 0; x < w; ++x) {
        var p = HEAPU32[from + x];
        out[to + x] = 0xFF000000 | ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
      }
    }
    QktPage.frameContext.putImageData(image, left, top);
    QktPage.show(left, top, w, h);
    if (Module['onPresent']) Module['onPresent']();
    if (!QktPage.presented) {
      QktPage.presented = true;
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  qkt_page_beep__deps: ['$QktPage'],
  qkt_page_beep: function() {
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!QktPage.audio) QktPage.audio = new Context();
      var a = QktPage.audio;
      if (a.state === 'suspended') a.resume();
      // A quiet 880 Hz tone of 90 ms, with short ramps so it does not click.
      var t = a.currentTime, osc = a.createOscillator(), gain = a.createGain();
      osc.frequency.value = 880;
      gain.gain.setValueAtTime(0, t);
      gain.gain.linearRampToValueAtTime(0.12, t + 0.005);
      gain.gain.setValueAtTime(0.12, t + 0.085);
      gain.gain.linearRampToValueAtTime(0, t + 0.09);
      osc.connect(gain).connect(a.destination);
      osc.start(t);
      osc.stop(t + 0.09);
    } catch (e) {}
  },

  // The clipboard's text as a malloc'd UTF-8 string, nullptr when the page
  // may not read it: the text of the paste event being handled, else what
  // the async clipboard gives where the browser permits it.
  qkt_page_clipboard_text__deps: ['$QktPage', 'malloc'],
  qkt_page_clipboard_text: function() {
    var copy = function(text) {
      var size = lengthBytesUTF8(text) + 1, p = _malloc(size);
      stringToUTF8(text, p, size);
      return p;
    };
    return QktPage.sleep(function(wakeUp) {
      if (QktPage.pasted !== null) {
        var text = QktPage.pasted;
        QktPage.pasted = null;
        wakeUp(copy(text));
        return;
      }
      if (!navigator.clipboard || !navigator.clipboard.readText) { wakeUp(0); return; }
      navigator.clipboard.readText().then(function(text) { wakeUp(copy(text)); },
                                          function() { wakeUp(0); });
    });
  },

  // Puts text (UTF-8) on the clipboard; 1 when it went there.
  qkt_page_clipboard_write__deps: ['$QktPage'],
  qkt_page_clipboard_write: function(utf8) {
    var text = UTF8ToString(utf8);
    return QktPage.sleep(function(wakeUp) {
      var byCommand = function() { wakeUp(QktPage.copyByCommand(text) ? 1 : 0); };
      if (!navigator.clipboard || !navigator.clipboard.writeText) { byCommand(); return; }
      navigator.clipboard.writeText(text).then(function() { wakeUp(1); }, byCommand);
    });
  },

  qkt_page_set_title: function(latin1) {
    var s = '';
    for (var i = latin1; HEAPU8[i]; ++i) s += String.fromCharCode(HEAPU8[i]);
    document.title = s;
  },

  // The settings file is kept whole in local storage (bytes as characters),
  // in one step, so a reload finds the last complete file.
  qkt_page_keep_settings__deps: ['$QktPage'],
  qkt_page_keep_settings: function(path) {
    try {
      var bytes = FS.readFile(UTF8ToString(path)), s = '';
      for (var i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
      localStorage.setItem(QktPage.settingsKey, s);
    } catch (e) {}
  },

  // The program files' folder and the unsaved program's are IndexedDB's:
  // written back after each change.
  qkt_page_keep_programs__deps: ['$QktPage'],
  qkt_page_keep_programs: function() {
    if (QktPage.syncing) { QktPage.syncAgain = true; return; }
    QktPage.syncing = true;
    FS.syncfs(false, function() {
      QktPage.syncing = false;
      if (QktPage.syncAgain) { QktPage.syncAgain = false; _qkt_page_keep_programs(); }
      if (Module['onFilesKept']) Module['onFilesKept']();
    });
  },

  // Before the calculator starts: the programs' folder and the unsaved
  // program's from IndexedDB, the settings file from local storage.
  qkt_page_mount_storage__deps: ['$QktPage', '$IDBFS'],
  qkt_page_mount_storage: function(settings, programs, recovery) {
    var settingsPath = UTF8ToString(settings), programsDir = UTF8ToString(programs);
    var recoveryDir = UTF8ToString(recovery);
    return QktPage.sleep(function(wakeUp) {
      try { FS.mkdirTree(programsDir); } catch (e) {}
      try { FS.mkdirTree(recoveryDir); } catch (e) {}
      try { FS.mkdirTree(settingsPath.replace(/\/[^\/]*$/, '')); } catch (e) {}
      var s = null;
      try { s = localStorage.getItem(QktPage.settingsKey); } catch (e) {}
      if (s !== null) {
        var bytes = new Uint8Array(s.length);
        for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i) & 0xFF;
        FS.writeFile(settingsPath, bytes);
      }
      FS.mount(IDBFS, {}, programsDir);
      FS.mount(IDBFS, {}, recoveryDir);
      FS.syncfs(true, function() {
        if (Module['onStorageMounted']) Module['onStorageMounted']();
        wakeUp(0);
      });
    });
  },

#if !ASYNCIFY
  // A file synced waits until its file system has kept it, as Emscripten's
  // own does with Asyncify.
  fd_sync__deps: ['$QktPage', '$SYSCALLS'],
  fd_sync: function(fd) {
    var stream = SYSCALLS.getStreamFromFD(fd), mount = stream.node.mount;
    return QktPage.sleep(function(wakeUp) {
      if (!mount.type.syncfs) { wakeUp(0); return; }
      mount.type.syncfs(mount, false, function(err) { wakeUp(err ? {{{ cDefine('EIO') }}} : 0); });
    });
  },
#endif

  // refused: another tab runs the calculator.
  qkt_page_ended: function(refused) {
    if (Module['onEnded']) Module['onEnded'](refused !== 0);
  },
});
