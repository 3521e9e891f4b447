// The web edition in a real browser against `qkt keys`: the same display for
// the same keys, the same picture, the browser's clipboard, settings and
// program files that survive a reload; then the page as a web app: its
// layout at phone and desktop sizes, touch, the offline copy, the manifest,
// the files, the keyboard, the live region, one tab at a time.
// Usage: node web_test.mjs BUILD_WEB_DIR QKT TMPDIR
import {execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {ASYNCIFY, firstFrame, launch, newPage, open, pasteEvent, playAll, screenshot, serve, settle, tapping, until}
  from './player.mjs';

const [dir, qkt, tmp] = process.argv.slice(2);
const failures = [];
const errors = [];
const fail = (what) => { failures.push(what); console.log(`FAIL: ${what}`); };
// qkt keys from the settings of a first visit to the page: on, the cover open.
const qktKeys = (args) => {
  writeFileSync(`${tmp}/first.ini`, '[qktcalc]\nOPEN=1\nON=1\n');
  return JSON.parse(execFileSync(qkt, ['keys', '--ini', `${tmp}/first.ini`, ...args], {cwd: tmp, encoding: 'utf8'}));
};

// The notice away with a click.
const START = ['wait:1', 'click:200,200'];
const CASES = [
  ['arithmetic', 'c 1 2 + 3 4 * 2 = ( 7 - 9 ) / 4 ='],
  ['typed', 'c type:12.5*4-7= type:\\e3/8='],
  ['functions', 'c 2 sqrt sto 1 3 0 sin + 1 0 ln = 5 exp'],
  ['fix and register', 'c 7 inv blue ( 2 sto 3 c rcl 3'],
  ['hex', 'c 2 5 5 blue 4 + 1 ='],
  ['program run', 'c blue rs 2 + 3 = rs blue rs yellow rs rs'],
  ['error', 'c 1 / 0 ='],
  ['display forms', 'c 1 / 7 blue chs 1 3 chs = yellow ) 2 0 0 0 / 3 = blue ( 9 1 2 3 4 5 6 7 8 9 0 1 . 7 6 = ' +
                    'yellow ( 7 2 blue chs 3 0 0 chs * 3 blue chs 3 0 0 chs = yellow )'],
];
// With the browser's clipboard, which must hold what qkt keys's holds. The
// keys need no permission to read it; the system menu's Paste does.
const WRITE = ['clipboard-sanitized-write'];
const READ_WRITE = ['clipboard-read', ...WRITE];
const CLIPBOARD_CASES = [
  ['copy and paste keys', 'c 1 2 . 5 vk:CTRL+C c vk:CTRL+V + clip:\\s2,5e1 vk:SHIFT+INSERT =', WRITE],
  ['copy in hex, full value', 'c 2 5 5 blue 4 vk:CTRL+INSERT c blue 5 8 inv vk:CTRL+SHIFT+C', WRITE],
  ['menu paste, bad paste', 'c clip:-42 sys:2031 clip:4x2 vk:CTRL+V', READ_WRITE],
];
// What the display and the status line show, the windows, the clipboard.
const SHOWN = (s) => JSON.stringify({display: s.display, annunciators: s.annunciators, on: s.on, open: s.open,
                                     fix: s.fix, base: s.base, angle: s.angle, program: s.program, title: s.title,
                                     windows: s.windows, boxes: s.boxes.map((b) => [b.caption, b.text]),
                                     clipboard: s.clipboard, beeps: s.beeps});

const {url, stop} = await serve(dir);
const {browser, close} = await launch();
try {
  for (const [name, keys] of CASES) {
    const tokens = [...START, ...keys.split(' ')];
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    const web = await playAll(page, tokens);
    const desk = qktKeys(tokens);
    if (SHOWN(web) !== SHOWN(desk)) fail(`${name}: the page shows ${SHOWN(web)}\n  qkt keys shows ${SHOWN(desk)}`);
    await context.close();
  }

  for (const [name, keys, permissions] of CLIPBOARD_CASES) {
    const tokens = [...START, ...keys.split(' ')];
    const context = await browser.createBrowserContext();
    await context.overridePermissions(url, permissions);
    const page = await open(context, url, errors);
    const web = await playAll(page, tokens);
    const desk = qktKeys(tokens);
    if (SHOWN(web) !== SHOWN(desk)) fail(`${name}: the page shows ${SHOWN(web)}\n  qkt keys shows ${SHOWN(desk)}`);
    await context.overridePermissions(url, READ_WRITE);
    const held = await page.evaluate(() => navigator.clipboard.readText());
    if (held !== desk.clipboard) fail(`${name}: the browser's clipboard holds "${held}", not "${desk.clipboard}"`);
    await context.close();
  }

  // Without the clipboard permissions: a copy by the editing command, a
  // paste from the browser's menu with its text; the system menu's Paste
  // finds nothing and beeps.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    const tokens = [...START, 'c', '7', 'vk:CTRL+C', '+'];
    await playAll(page, tokens);
    await pasteEvent(page, ' -1,5e-3 ');
    const pasted = await page.evaluate(() => qktState());
    const desk = qktKeys([...tokens, 'clip:\\s-1,5e-3\\s', 'vk:SHIFT+INSERT']);
    if (SHOWN(pasted) !== SHOWN(desk)) fail(`a paste event: the page shows ${SHOWN(pasted)}\n  qkt keys shows ${SHOWN(desk)}`);
    const refused = await playAll(page, ['sys:2031']);
    if (SHOWN(refused) !== SHOWN({...pasted, beeps: pasted.beeps + 1}))
      fail(`the system menu's Paste without permission: ${SHOWN(refused)}, before it ${SHOWN(pasted)}`);
    await context.overridePermissions(url, READ_WRITE);
    const held = await page.evaluate(() => navigator.clipboard.readText());
    if (held !== '7') fail(`copied without permission, the browser's clipboard holds "${held}", not "7"`);
    await context.close();
  }

  // The calculator on the page's screen, pixel for pixel, is the one of
  // qkt keys --png (both at the screen's top left corner).
  {
    const tokens = [...START, 'c', '2', '+', '3', '=', 'c', '5'];
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    await playAll(page, tokens);
    const [w, h, png] = await page.evaluate(() => {
      const c = document.createElement('canvas'), v = Module.qktView;
      c.width = v.calcW;
      c.height = v.calcH;
      c.getContext('2d').drawImage(Module.qktFrame, 0, 0);
      return [v.calcW, v.calcH, c.toDataURL('image/png').replace(/^data:image\/png;base64,/, '')];
    });
    writeFileSync(`${tmp}/web.png`, Buffer.from(png, 'base64'));
    qktKeys(['--png', `${tmp}/qkt.png`, ...tokens]);
    let differ;
    try {
      execFileSync('compare', ['-metric', 'AE', `${tmp}/web.png`, `${tmp}/qkt.png[${w}x${h}+0+0]`, 'null:'],
                   {stdio: 'pipe'});
      differ = '0';
    } catch (e) {
      differ = String(e.stderr).trim();
    }
    if (differ !== '0') fail(`the calculator differs from qkt keys --png in ${differ} pixels (${tmp}/web.png)`);
    await context.close();
  }

  // The mouse wheel turns the help on the page as on the desktop: three
  // notches down and one up over it scroll it as six lines down do.
  {
    const scrolled = async (turn) => {
      const context = await browser.createBrowserContext();
      const page = await open(context, url, errors);
      await playAll(page, [...START, 'vk:F1']);
      // A place on the help, which ends where the windows reach.
      const at = await page.evaluate(() => `${Module.qktView.reachW - 100},200`);
      await playAll(page, turn(at));
      const png = await page.evaluate(() => {
        const c = document.createElement('canvas');
        c.width = Module.qktFrame.width;
        c.height = Module.qktFrame.height;
        c.getContext('2d').drawImage(Module.qktFrame, 0, 0);
        return c.toDataURL('image/png');
      });
      await context.close();
      return png;
    };
    const byKeys = await scrolled(() => Array(6).fill('vk:DOWN'));
    const byWheel = await scrolled((at) => [...Array(3).fill(`mouse:wheeldown:${at}`), `mouse:wheelup:${at}`]);
    const unturned = await scrolled(() => []);
    if (byWheel !== byKeys || byKeys === unturned) {
      for (const [name, png] of [['keys', byKeys], ['wheel', byWheel]])
        writeFileSync(`${tmp}/help-${name}.png`, Buffer.from(png.replace(/^data:image\/png;base64,/, ''), 'base64'));
      fail(`the wheel over the help does not scroll it as the keys do (${tmp}/help-wheel.png, help-keys.png)`);
    }
  }

  // Settings and a program file survive a reload.
  {
    const context = await browser.createBrowserContext();
    let page = await open(context, url, errors);
    const before = await playAll(page, [...START, ...'c 1 2 3 sto 4 blue ( 2'.split(' '),
                                         ...'c blue rs 2 * 2 1 = rs blue rs yellow bksp type:twice\\r'.split(' ')]);
    await until(page, '!Module.qktSyncing() && Module.FS.readdir("/programs").includes("twice.qkt")');
    await page.reload();
    await firstFrame(page);
    await page.focus('#screen');
    // The page's list has the file at once.
    const listed = await page.evaluate(() => [[...document.querySelectorAll('#files option')].map((o) => o.value),
                                              document.getElementById('export').disabled]);
    if (JSON.stringify(listed) !== JSON.stringify([['twice.qkt'], false]))
      fail(`the program list right after a reload: ${JSON.stringify(listed)}`);
    let after = await page.evaluate(() => qktState());
    const kept = (s) => JSON.stringify([s.registers[4], s.fix, s.on, s.open]);
    if (kept(after) !== kept(before)) fail(`after a reload ${kept(after)}, before it ${kept(before)}`);
    after = await playAll(page, 'click:200,200 c blue bksp type:twice\\r yellow rs rs'.split(' '));
    if (after.display !== '+42.00' || after.title !== 'QKT Calc [twice.qkt]')
      fail(`the program saved before the reload, loaded and run: ${after.display} in "${after.title}"`);
    await context.close();
  }

  // A page that ends with nothing saved (as a crash would: nothing is
  // written as it goes): about a second after a change the settings are in local
  // storage and the unsaved program in IndexedDB; the next visit offers it
  // back, and Yes loads it, still unsaved.
  {
    const context = await browser.createBrowserContext();
    let page = await open(context, url, errors);
    const tokens = [...START, ...'c 1 2 3 sto 4 blue rs 2 * 2 1 = blue rs'.split(' ')];
    const before = await playAll(page, tokens);
    await until(page, () => /\n4=123\n/.test(localStorage.getItem('qktcalc.settings') || ''));
    // The whole program in IndexedDB, as qkt keys saves it: a keeping made
    // while the keys came (a slow machine) has only the first lines.
    qktKeys([...tokens, 'yellow', 'bksp', 'type:kept\\r']);
    const whole = [...readFileSync(`${tmp}/kept.qkt`)];
    await until(page, async (want) => {
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open('/recovery');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const entry = await new Promise((resolve, reject) => {
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/recovery/unsaved.qkt');
        get.onsuccess = () => resolve(get.result);
        get.onerror = () => reject(get.error);
      });
      db.close();
      const bytes = entry && entry.contents && new Uint8Array(entry.contents.buffer, entry.contents.byteOffset,
                                                              entry.contents.length);
      return !!bytes && JSON.stringify([...bytes]) === JSON.stringify(want);
    }, undefined, whole).catch(() => fail('after a crash: IndexedDB never held the unsaved program whole'));
    // Closed as a crash would close it: nothing is written as it goes.
    await page.evaluate(() => { Module._qkt_save_settings = null; });
    await page.close();
    page = await open(context, url, errors);
    // Until the closed page has let the calculator go, the new one waits and then reloads.
    for (let tries = 0; tries < 200; ++tries) {
      const owner = await page.evaluate(() => window.qktFirstFrame && Module.qktOwner === true).catch(() => false);
      if (owner) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    await page.focus('#screen');
    const offerText = 'A program was not saved when QKT Calc last ended; it was kept.\nLoad it back ?';
    await until(page, (t) => qktState().boxes.some((b) => b.text === t), undefined, offerText)
      .catch(() => {});
    await settle(page);
    const offered = await page.evaluate(() => qktState());
    const back = await playAll(page, ['vk:RETURN']);
    const program = (s) => JSON.stringify([s.registers[4], s.program.last_line, s.program.saved]);
    if (!offered.boxes.some((b) => b.text === offerText) || program(back) !== program(before) ||
        before.program.saved !== 0)
      fail(`after a crash: the boxes ${JSON.stringify(offered.boxes)}; the register, program and saved ` +
           `${program(back)}, before the crash ${program(before)}`);
    await context.close();
  }

  // Phones and desktops: every key and the system-menu box in the viewport,
  // the calculator as wide as a phone, 7 x 6 = by taps (a finger on the
  // touch screen), the display's text in the live region; a screenshot of each.
  const SIZES = [
    {width: 360, height: 640, deviceScaleFactor: 1},
    {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
    {width: 1280, height: 720, deviceScaleFactor: 1},
    {width: 1920, height: 1080, deviceScaleFactor: 1},
  ];
  const KEYS = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'sqrt', 'exp', 'ln', 'pow', 'inv', 'sum', '+', 'bksp',
                'blue', 'c', 'cos', ')', '/', '=', 'input', '-', '*', '(', '.', 'chs', 'rcl', 'rs', 'sin', 'sto', 'tan',
                'xeq', 'yellow'];
  for (const size of SIZES) {
    const name = `${size.width} x ${size.height}`;
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport(size);
    await page.goto(url);
    await firstFrame(page);
    if (size.hasTouch) tapping.add(page);
    const start = await page.evaluate(() => ({on: qktState().on, open: qktState().open, title: document.title}));
    if (JSON.stringify(start) !== JSON.stringify({on: 1, open: 1, title: 'QKT Calc [None]'}))
      fail(`${name}: the first visit starts as ${JSON.stringify(start)}`);
    const tapped = async (x, y) => {
      if (size.hasTouch) await page.touchscreen.tap(x, y);
      else await page.mouse.click(x, y);
      await settle(page);
    };
    // The first tap closes the notice, wherever it is; the calculator alone is left.
    const first = await page.evaluate(() => qktKeyPlace('7'));
    await tapped(first.x, first.y);
    const places = await page.evaluate((keys) => keys.map((k) => [k, qktKeyPlace(k)]), KEYS);
    // The system-menu box: the caption's first square.
    places.push(['the system-menu box', await page.evaluate(() => qktScreenPoint(1, 1))],
                ['the system-menu box', await page.evaluate(() => qktScreenPoint(18, 18))]);
    const outside = places.filter(([, p]) => !p || p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height);
    if (outside.length) fail(`${name}: outside the viewport: ${JSON.stringify(outside)}`);
    const left = places.find(([k]) => k === 'blue')[1], right = places.find(([k]) => k === '+')[1];
    if (size.isMobile && (right.x - left.x) < 0.75 * size.width)
      fail(`${name}: the keys span ${right.x - left.x} of the phone's ${size.width} CSS pixels`);
    const s = await playAll(page, ['c', '7', '*', '6', '=']);
    await until(page, () => document.getElementById('said').textContent.includes('42'), 5000)
      .catch(() => {});
    const said = await page.evaluate(() => document.getElementById('said').textContent);
    if (s.display.trim() !== '+42.0000' || s.windows.length !== 1 || !said.includes('42'))
      fail(`${name}: 7 x 6 = by taps shows ${s.display} with the windows ${JSON.stringify(s.windows)}, ` +
           `the live region says "${said}"`);
    const shot = await screenshot(page, `${tmp}/page-${size.width}x${size.height}.png`);
    if (shot.width !== size.width || shot.height !== size.height)
      fail(`${name}: the screenshot is ${shot.width} x ${shot.height}`);
    // The system-menu box opens its menu.
    const box = await page.evaluate(() => qktScreenPoint(9, 9));
    await tapped(box.x, box.y);
    const menu = await page.evaluate(() => qktState().windows.length);
    if (menu !== 2) fail(`${name}: a tap on the system-menu box shows ${menu} windows`);
    await context.close();
  }

  // Any viewport from a small phone to a large screen, turned either way, the
  // page resized under the running calculator: every key inside, and the
  // calculator fills the room in width or height.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    await playAll(page, ['7']);  // the notice away
    const VIEWPORTS = [[320, 568, 2], [568, 320, 2], [844, 390, 3], [768, 1024, 1], [1024, 768, 1.25], [800, 600, 1],
                       [2560, 1440, 1], [3840, 2160, 1], [2160, 3840, 1], [1920, 1080, 2]];
    for (const [width, height, deviceScaleFactor] of VIEWPORTS) {
      await page.setViewport({width, height, deviceScaleFactor});
      await settle(page);
      const [places, bar] = await page.evaluate((keys) => [keys.map((k) => [k, qktKeyPlace(k)]),
                                                           document.getElementById('bar').offsetHeight], KEYS);
      const outside = places.filter(([, p]) => !p || p.x < 0 || p.y < bar || p.x >= width || p.y >= height);
      const at = (k) => places.find(([name]) => name === k)[1];
      // From the middle of the left column to the right one, and from the top row to the bottom one.
      const across = (at('+').x - at('blue').x) / width, down = (at('c').y - at('sqrt').y) / (height - bar);
      if (outside.length || (across < 0.6 && down < 0.4))
        fail(`${width} x ${height}: outside ${JSON.stringify(outside)}; the keys span ${across.toFixed(2)} of the ` +
             `width, ${down.toFixed(2)} of the height`);
    }
    await context.close();
  }

  // A long press is the right button: the magnifier, while the finger stays.
  {
    const context = await browser.createBrowserContext();
    const page = await newPage(context);
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport(SIZES[1]);
    await page.goto(url);
    await firstFrame(page);
    const key = await page.evaluate(() => qktKeyPlace('sqrt'));
    await page.touchscreen.tap(key.x, key.y);
    await settle(page);
    await page.touchscreen.touchStart(key.x, key.y);
    await until(page, () => qktState().windows.includes('QKT Zoom'), 5000).catch(() => {});
    const held = await page.evaluate(() => qktState().windows);
    await page.touchscreen.touchEnd();
    await settle(page);
    const after = await page.evaluate(() => qktState());
    if (!held.includes('QKT Zoom') || after.windows.includes('QKT Zoom') || after.display.trim() !== '+0.0000')
      fail(`a long press shows ${JSON.stringify(held)}, then ${JSON.stringify(after.windows)} and ${after.display}`);
    // The help, wider than the phone's screen of the calculator alone, is
    // shown whole: the screen grows (the page shows it smaller) to hold it.
    await page.keyboard.press('F1');
    await settle(page);
    const help = await page.evaluate(() => [qktState().windows[0], Module.qktView]);
    if (help[0] !== 'QKT Calc Help' || help[1].reachW <= help[1].calcW || help[1].reachW > help[1].screenW)
      fail(`the help on a phone: ${JSON.stringify(help)}`);
    await context.close();
  }

  // Installable and offline: the manifest, its icons, the favicon; a reload
  // without the network starts the calculator from the service worker's copy.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    const parsed = JSON.parse(manifest.data || '{}');
    const icons = await page.evaluate(async (list) => Promise.all(list.map((icon) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(`${img.naturalWidth}x${img.naturalHeight}`);
      img.onerror = () => resolve('none');
      img.src = icon.src;
    }))), parsed.icons || []);
    const sent = (file) => page.evaluate((f) => fetch(f, {cache: 'no-store'}).then((r) =>
      [r.status, r.headers.get('content-type'), r.headers.get('content-encoding')]), file);
    const favicon = await sent('favicon.ico'), wasm = await sent('qktcalc.wasm');
    const got = JSON.stringify({errors: manifest.errors, name: parsed.name, display: parsed.display,
                                theme: parsed.theme_color, icons, favicon, wasm});
    const encoding = existsSync(`${dir}/qktcalc.wasm.br`) ? 'br' : 'gzip';
    const want = JSON.stringify({errors: [], name: 'QKT Calc', display: 'standalone', theme: '#008080',
                                 icons: ['192x192', '512x512'], favicon: [200, 'image/x-icon', null],
                                 wasm: [200, 'application/wasm', encoding]});
    if (got !== want) fail(`the manifest and icons: ${got}`);
    // The calculator this browser runs, alone.
    const loaded = await page.evaluate(() => performance.getEntriesByType('resource')
      .map((e) => e.name.replace(/^.*\//, '')).filter((f) => /^qktcalc/.test(f)).sort());
    const calculator = ASYNCIFY ? 'qktcalc_asyncify' : 'qktcalc';
    if (JSON.stringify(loaded) !== JSON.stringify([`${calculator}.js`, `${calculator}.wasm`]))
      fail(`the page loads ${JSON.stringify(loaded)}`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until(page, async () => (await caches.keys()).length === 1 &&
                                  (await (await caches.open((await caches.keys())[0])).keys()).length >= 9);
    // (The service worker, which the browser's JavaScript Promise
    // Integration is not hidden from, keeps the other calculator then.)
    if (!ASYNCIFY) {
      await page.setOfflineMode(true);
      await page.reload();
      await firstFrame(page);
      const s = await playAll(page, ['click:200,200', 'c', '2', '+', '3', '=']);
      if (s.display.trim() !== '+5.0000') fail(`offline after a reload: ${s.display}`);
      await page.setOfflineMode(false);
    }
    await context.close();
  }

  // A new build is fetched while the page runs and taken at its next start,
  // the offline copy of the old one dropped (a copy of the build, changed).
  {
    const copy = mkdtempSync(join(tmpdir(), 'qkt-web-'));
    for (const f of readdirSync(dir).filter((f) => /\.(html|js|wasm|webmanifest|png|ico)$/.test(f)))
      cpSync(`${dir}/${f}`, `${copy}/${f}`);
    const served = await serve(copy);
    const context = await browser.createBrowserContext();
    try {
      const page = await open(context, served.url, errors);
      await until(page, () => navigator.serviceWorker.controller !== null);
      writeFileSync(`${copy}/index.html`, readFileSync(`${copy}/index.html`, 'utf8')
        .replace('<title>', '<meta name="qkt-build" content="2">\n<title>'));
      writeFileSync(`${copy}/sw.js`, readFileSync(`${copy}/sw.js`, 'utf8')
        .replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
      const build = () => page.evaluate(() => (document.querySelector('meta[name="qkt-build"]') ? 2 : 1));
      // A start finds it and fetches it beside the running version ...
      await page.reload();
      await firstFrame(page);
      await until(page, async () => !(await navigator.serviceWorker.getRegistration()).installing &&
                                    (await caches.keys()).includes('qktcalc-next'));
      // ... the next start is the new build, its copy the only one.
      await page.reload();
      await firstFrame(page);
      const after = await build();
      await until(page, async () => (await caches.keys()).length === 1).catch(() => {});
      const kept = await page.evaluate(() => caches.keys());
      if (after !== 2 || JSON.stringify(kept) !== JSON.stringify(['qktcalc-next']))
        fail(`a new build: the page is build ${after} at the next start; the offline copies ${JSON.stringify(kept)}`);
    } finally {
      await context.close();
      served.stop();
      rmSync(copy, {recursive: true, force: true});
    }
  }

  // Files stay in the programs folder: a save outside it is refused with the
  // calculator's box, and the dialog offers no way up.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    const s = await playAll(page, [...START, ...'c blue rs 1 + 2 = blue rs yellow bksp type:../lost\\r'.split(' ')]);
    const boxes = JSON.stringify(s.boxes.map((b) => [b.caption, b.text]));
    const files = await page.evaluate(() => Module.FS.readdir('/'));
    if (boxes !== JSON.stringify([['Warning QKT Calc', 'Can not Create file ../lost ... (Permission denied)']]) || files.includes('lost'))
      fail(`a save outside the programs folder: the boxes ${boxes}, / holds ${JSON.stringify(files)}`);
    await context.close();
  }

  // The keyboard: Alt+H for F5 (HEX); Escape held leaves the canvas for the
  // page's controls, Tab comes back; focus comes back after Export.
  {
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    await playAll(page, [...START, 'c', '2', '5', '5']);
    await page.keyboard.down('Alt');
    await page.keyboard.press('KeyH');
    await page.keyboard.up('Alt');
    await settle(page);
    const base = await page.evaluate(() => qktState().base);
    // Held, as a keyboard repeats it, until the focus goes (5 s at the most).
    const heldSince = Date.now();
    await page.keyboard.down('Escape');
    while (Date.now() - heldSince < 5000 && (await page.evaluate(() => document.activeElement.id)) === 'screen') {
      await new Promise((r) => setTimeout(r, 40));
      await page.keyboard.down('Escape');
    }
    const heldMs = Date.now() - heldSince;
    await page.keyboard.up('Escape');
    const away = await page.evaluate(() => document.activeElement.id);
    for (let i = 0; i < 3 && (await page.evaluate(() => document.activeElement.id)) !== 'screen'; ++i)
      await page.keyboard.press('Tab');
    const back = await page.evaluate(() => document.activeElement.id);
    await settle(page);
    const cleared = await page.evaluate(() => qktState().display);
    if (base !== '16' || away !== 'files' || heldMs < 800 || back !== 'screen' || cleared.trim() !== '0')
      fail(`the keyboard: Alt+H gives base ${base}; Escape held ${heldMs} ms leaves for "${away}", Tab comes back ` +
           `to "${back}"; the display ${cleared}`);
    await context.close();
  }

  // One tab runs the calculator: a second one says it will not run again,
  // and starts when the first one closes.
  {
    const context = await browser.createBrowserContext();
    const first = await open(context, url, errors);
    const second = await newPage(context);
    second.on('pageerror', (e) => errors.push(e.message));
    await second.goto(url);
    await firstFrame(second);
    await settle(second);
    const refused = await second.evaluate(() => qktState().boxes.map((b) => b.text));
    const reloaded = second.waitForNavigation({timeout: 20000});
    await first.close();
    await reloaded;
    await firstFrame(second);
    const taken = await second.evaluate(() => qktState().windows);
    if (JSON.stringify(refused) !== JSON.stringify(['Quorvel Calc will not run (again)...']) ||
        !taken.includes('QKT Calc [None]'))
      fail(`a second tab: the boxes ${JSON.stringify(refused)}; after the first closed, the windows ${JSON.stringify(taken)}`);
    await context.close();
  }
} finally {
  await close();
  stop();
}
for (const e of errors) fail(`error on the page: ${e}`);
if (failures.length) process.exit(1);
console.log('PASS');
