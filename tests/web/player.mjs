// Drives the web edition in Debian's headless Chromium: a local static
// server for build-web/, a browser with a fresh profile, and `qkt keys`
// tokens played on the page as a user would (clicks at the keys' places,
// typed keys, the system menu, the browser's clipboard).
import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.QKT_CHROMIUM || '/usr/bin/chromium-headless-shell';

// The project's server (shell/web/serve.py) on a free port; resolves to {url, stop}.
export function serve(dir) {
  const script = fileURLToPath(new URL('../../shell/web/serve.py', import.meta.url));
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', script, dir, '0'], {stdio: ['ignore', 'pipe', 'ignore']});
    let out = '';
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
    server.stdout.on('data', (d) => {
      out += d;
      const m = /:(\d+)\//.exec(out);
      if (m) resolve({url: `http://127.0.0.1:${m[1]}/`, stop: () => server.kill()});
    });
  });
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'qkt-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // A call the browser leaves unanswered fails in a minute, well inside the test's time.
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: true, args, protocolTimeout: 60000,
                                          defaultViewport: {width: 800, height: 600}});
  return {browser, close: async () => { await browser.close(); rmSync(profile, {recursive: true, force: true}); }};
}

// QKT_WEB_ASYNCIFY=1: every page as a browser without JavaScript Promise
// Integration has it, which runs the calculator built with Asyncify.
export const ASYNCIFY = process.env.QKT_WEB_ASYNCIFY === '1';
export async function newPage(context) {
  const page = await context.newPage();
  // A crashed page answers no call again: said at once, not a minute later.
  page.on('error', (e) => {
    console.log(`FAIL: ${e.message}`);
    process.exit(1);
  });
  if (ASYNCIFY) await page.evaluateOnNewDocument(() => { delete WebAssembly.Suspending; delete WebAssembly.promising; });
  return page;
}

// A page of the calculator, its first frame shown. Errors on the page fail.
export async function open(context, url, errors) {
  const page = await newPage(context);
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  await firstFrame(page);
  await page.focus('#screen');
  return page;
}

// Until fn (a page function or expression) holds, tried on a timer: the
// default polling waits for animation frames, which come only as the
// browser draws the page, and a busy headless browser may leave them out.
export function until(page, fn, timeout = 30000, ...args) {
  return page.waitForFunction(fn, {polling: 50, timeout}, ...args);
}

export const firstFrame = (page) => until(page, 'window.qktFirstFrame');

// A PNG of the viewport into path; resolves to its size (CSS pixels). The
// browser takes it from a new frame of the page, which a headless browser
// has been seen not to draw for minutes when nothing on the page changed:
// then, after 30 s, the page is brought to the front and asked once more.
export async function screenshot(page, path) {
  const cdp = await page.createCDPSession();
  try {
    for (let tries = 1; ; ++tries) {
      try {
        const {data} = await cdp.send('Page.captureScreenshot', {format: 'png'}, {timeout: 30000});
        const png = Buffer.from(data, 'base64');
        writeFileSync(path, png);
        return {width: png.readUInt32BE(16), height: png.readUInt32BE(20)};
      } catch (e) {
        if (tries === 2 || !/timed out/i.test(e.message)) throw e;
        console.log(`the screenshot ${path} did not come in 30 s; once more, the page in front`);
        await page.bringToFront();
      }
    }
  } finally {
    await cdp.detach();
  }
}

// Until the calculator waits for input with nothing queued (and stays so).
export async function settle(page) {
  for (let stable = 0; stable < 2;) {
    await page.waitForFunction('Module.qktIdle()', {polling: 10, timeout: 20000});
    await new Promise((r) => setTimeout(r, 20));
    stable = (await page.evaluate('Module.qktIdle()')) ? stable + 1 : 0;
  }
}

const VK = {RETURN: 'Enter', ESCAPE: 'Escape', TAB: 'Tab', BACK: 'Backspace', DELETE: 'Delete', LEFT: 'ArrowLeft',
            RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown', HOME: 'Home', END: 'End', INSERT: 'Insert'};
const MODIFIERS = {CTRL: 'Control', LCTRL: 'Control', RCTRL: 'ControlRight', SHIFT: 'Shift'};
const ESCAPES = {r: 'Enter', e: 'Escape', b: 'Backspace', t: 'Tab', s: ' '};
// The system menu's items by their mnemonics.
const SYSTEM = {2001: 'o', 2031: 'p'};

// A click at a pixel of the calculator's screen.
export async function clickScreen(page, x, y) {
  const p = await page.evaluate((x, y) => qktScreenPoint(x, y), x, y);
  await page.mouse.click(p.x, p.y);
}

// The characters of a `type:` or `clip:` text, its escapes as key names.
function characters(text) {
  const out = [];
  for (let i = 0; i < text.length; ++i) {
    let ch = text[i];
    if (ch === '\\' && i + 1 < text.length) {
      const e = text[++i];
      if (e === 'x') { ch = String.fromCharCode(parseInt(text.substr(i + 1, 2), 16)); i += 2; }
      else ch = ESCAPES[e] || e;
    }
    out.push(ch);
  }
  return out;
}

async function typeText(page, text) {
  for (const ch of characters(text)) {
    if (ch.length > 1) await page.keyboard.press(ch);
    else await page.keyboard.type(ch);
  }
}

// vk:KEY or vk:MOD+...+KEY: the modifiers go down in order, the key is
// pressed, the modifiers come up in the reverse order.
async function pressCombination(page, combination) {
  const parts = combination.split('+');
  const name = parts.pop();
  const key = VK[name] || (/^[A-Z]$/.test(name) ? `Key${name}` : /^[0-9]$/.test(name) ? `Digit${name}` : name);
  const held = parts.map((m) => MODIFIERS[m]);
  for (const m of held) await page.keyboard.down(m);
  await page.keyboard.press(key);
  for (const m of held.reverse()) await page.keyboard.up(m);
}

// A paste from the browser's own menu: a paste event with text on the page.
export async function pasteEvent(page, text) {
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.getElementById('screen').dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true}));
  }, text);
  await settle(page);
}

// Pages whose keys are played by taps (a touch screen) rather than clicks.
export const tapping = new WeakSet();

// Plays one token of a `qkt keys` script on the page.
export async function play(page, token) {
  let m;
  if ((m = /^wait:(\d+)$/.exec(token))) {
    await new Promise((r) => setTimeout(r, Number(m[1])));
  } else if ((m = /^click:(\d+),(\d+)$/.exec(token))) {
    await clickScreen(page, Number(m[1]), Number(m[2]));
  } else if ((m = /^mouse:wheel(up|down):(\d+),(\d+)$/.exec(token))) {
    // A notch of the wheel as Chromium turns it: 100 pixels.
    const p = await page.evaluate((x, y) => qktScreenPoint(x, y), Number(m[2]), Number(m[3]));
    await page.mouse.move(p.x, p.y);
    await page.mouse.wheel({deltaY: m[1] === 'up' ? -100 : 100});
  } else if ((m = /^type:(.*)$/.exec(token))) {
    await typeText(page, m[1]);
  } else if ((m = /^vk:([\w+]+)$/.exec(token))) {
    await pressCombination(page, m[1].toUpperCase());
  } else if ((m = /^clip:(.*)$/.exec(token))) {
    // The browser's clipboard (the context needs its permissions).
    await page.evaluate((t) => navigator.clipboard.writeText(t), characters(m[1]).join(''));
  } else if ((m = /^sys:(\d+)$/.exec(token)) && SYSTEM[m[1]]) {
    // From the system menu: Alt+Space, then the item's letter.
    await page.keyboard.down('Alt');
    await page.keyboard.press('Space');
    await page.keyboard.up('Alt');
    await settle(page);
    await page.keyboard.press(SYSTEM[m[1]]);
  } else {
    const place = await page.evaluate((name) => qktKeyPlace(name), token);
    if (!place) throw new Error(`no key '${token}' on the page`);
    if (tapping.has(page)) await page.touchscreen.tap(place.x, place.y);
    else await page.mouse.click(place.x, place.y);
  }
  await settle(page);
}

export async function playAll(page, tokens) {
  for (const t of tokens) {
    try {
      await play(page, t);
    } catch (e) {
      throw new Error(`token '${t}' of '${tokens.join(' ')}': ${e.message}`);
    }
  }
  return page.evaluate(() => qktState());
}
