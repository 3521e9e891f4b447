// The web edition in a real browser against `qkt keys`: the same display for
// the same keys, the same picture, the browser's clipboard, settings and
// program files that survive a reload. Usage: node web_test.mjs BUILD_WEB_DIR QKT TMPDIR
import {execFileSync} from 'node:child_process';
import {launch, open, pasteEvent, playAll, serve} from './player.mjs';

const [dir, qkt, tmp] = process.argv.slice(2);
const failures = [];
const errors = [];
const fail = (what) => { failures.push(what); console.log(`FAIL: ${what}`); };
const qktKeys = (args) => JSON.parse(execFileSync(qkt, ['keys', ...args], {encoding: 'utf8'}));

// The notice away with a click, the cover opened.
const START = ['wait:1', 'click:200,200', 'sys:2001'];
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

  // The canvas, pixel for pixel, is the screen of qkt keys --png.
  {
    const tokens = [...START, 'c', '2', '+', '3', '=', 'c', '5'];
    const context = await browser.createBrowserContext();
    const page = await open(context, url, errors);
    await playAll(page, tokens);
    await (await page.$('#screen')).screenshot({path: `${tmp}/web.png`});
    qktKeys(['--png', `${tmp}/qkt.png`, ...tokens]);
    let differ;
    try {
      execFileSync('compare', ['-metric', 'AE', `${tmp}/web.png`, `${tmp}/qkt.png`, 'null:'], {stdio: 'pipe'});
      differ = '0';
    } catch (e) {
      differ = String(e.stderr).trim();
    }
    if (differ !== '0') fail(`the canvas differs from qkt keys --png in ${differ} pixels (${tmp}/web.png)`);
    await context.close();
  }

  // Settings and a program file survive a reload.
  {
    const context = await browser.createBrowserContext();
    let page = await open(context, url, errors);
    const before = await playAll(page, [...START, ...'c 1 2 3 sto 4 blue ( 2'.split(' '),
                                         ...'c blue rs 2 * 2 1 = rs blue rs yellow bksp type:twice\\r'.split(' ')]);
    await page.waitForFunction('!Module.qktSyncing() && Module.FS.readdir("/programs").includes("twice.qkt")');
    await page.reload();
    await page.waitForFunction('window.qktFirstFrame', {timeout: 20000});
    await page.focus('#screen');
    let after = await page.evaluate(() => qktState());
    const kept = (s) => JSON.stringify([s.registers[4], s.fix, s.on, s.open]);
    if (kept(after) !== kept(before)) fail(`after a reload ${kept(after)}, before it ${kept(before)}`);
    after = await playAll(page, 'click:200,200 c blue bksp type:twice\\r yellow rs rs'.split(' '));
    if (after.display !== '+42.00' || after.title !== 'QKT Calc [twice.qkt]')
      fail(`the program saved before the reload, loaded and run: ${after.display} in "${after.title}"`);
    await context.close();
  }
} finally {
  await close();
  stop();
}
for (const e of errors) fail(`error on the page: ${e}`);
if (failures.length) process.exit(1);
console.log('PASS');
