// Figures of the web edition in Debian's headless Chromium, beside the native
// headless one: page load to first frame, the download's size, the bytes a
// first visit transfers from our server (compressed as it sends them), and
// the counting loop (LABL 1, 1, STO+ 0, GOTO 1) in lines per second; then the
// targets: the loop at least half as fast as natively, the download (gzip)
// at most 30 % over the 331 KB it had before the portable numbers.
// Usage (from tests/web, where puppeteer-core is): node ../../bench/web_bench.mjs BUILD_WEB QKT [RUNS]
import {execFileSync} from 'node:child_process';
import {readFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';
import {launch, playAll, serve} from '../tests/web/player.mjs';

const [dir, qkt, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 5);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const fmt = (v) => (v >= 100 ? Math.round(v).toLocaleString('en') : v.toPrecision(3));
const row = (label, v, unit) =>
  console.log(`  ${label.padEnd(44)} ${fmt(median(v)).padStart(10)} ${fmt(Math.min(...v)).padStart(10)} ` +
              `${fmt(Math.max(...v)).padStart(10)}  ${unit}`);
// The page starts with the cover open; qkt keys opens it from the system menu.
const PROGRAM = 'c blue rs yellow xeq 1 1 sto + 0 blue xeq 1 blue rs yellow rs'.split(' ');
const LOOP = ['wait:1', 'click:200,200', ...PROGRAM];
const NATIVE_LOOP = ['wait:1', 'click:200,200', 'sys:2001', ...PROGRAM];
const LINES_PER_PASS = 3;

const wasm = readFileSync(`${dir}/qktcalc.wasm`);
const script = readFileSync(`${dir}/qktcalc.js`);
// Everything the page loads, each file as a server would send it gzipped:
// here its calculator for browsers with JavaScript Promise Integration;
// the others load the one built with Asyncify.
const gzipped = (calculator) => ['index.html', 'page.js', `${calculator}.js`, `${calculator}.wasm`]
  .reduce((sum, f) => sum + gzipSync(readFileSync(`${dir}/${f}`), {level: 9}).length, 0);
const download = gzipped('qktcalc');
const downloadAsyncify = gzipped('qktcalc_asyncify');
const DOWNLOAD_BEFORE = 331000;

// Native: the time of a run of N lines against one of none.
const native = [];
for (let i = 0; i < runs; ++i) {
  const time = (n) => {
    const t = performance.now();
    execFileSync(qkt, ['keys', '--max-lines', String(n), ...NATIVE_LOOP, 'rs']);
    return performance.now() - t;
  };
  const n = 2000000;
  native.push(n / ((time(n) - time(0)) / 1000));
}

const {url, stop} = await serve(dir);
const {browser, close} = await launch();
const firstFrame = [], web = [], transfer = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();
    const errors = [];
    // What comes over the network on a first visit: the bodies as our
    // server sends them (the streamed WebAssembly's own count is not told).
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    cdp.on('Network.responseReceived', (e) => {
      const length = Object.entries(e.response.headers).find(([k]) => k.toLowerCase() === 'content-length');
      if (length) bytes += Number(length[1]);
    });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url);
    await page.waitForFunction('window.qktFirstFrame', {timeout: 20000});
    firstFrame.push(await page.evaluate('window.qktFirstFrame'));
    await playAll(page, LOOP);
    transfer.push(bytes / 1024);
    const place = await page.evaluate(() => qktKeyPlace('rs'));
    await page.mouse.click(place.x, place.y);
    await new Promise((r) => setTimeout(r, 300));
    const count = () => page.evaluate(() => [performance.now(), Number(qktState().registers[0])]);
    const [t0, c0] = await count();
    await new Promise((r) => setTimeout(r, 1500));
    const [t1, c1] = await count();
    web.push((c1 - c0) * LINES_PER_PASS / ((t1 - t0) / 1000));
    await context.close();
    if (errors.length) throw new Error(errors.join('; '));
  }
} finally {
  await close();
  stop();
}

console.log(`\nWeb edition, ${execFileSync('/usr/bin/chromium-headless-shell', ['--version'], {encoding: 'utf8'}).trim()}, ` +
            `the median of ${runs} runs, then min and max`);
console.log(`  ${''.padEnd(44)} ${'median'.padStart(10)} ${'min'.padStart(10)} ${'max'.padStart(10)}`);
row('page load to first frame', firstFrame, 'ms');
row('first visit, transferred (with the offline copy)', transfer, 'KiB');
console.log(`  WebAssembly ${fmt(wasm.length / 1024)} KiB raw, ${fmt(gzipSync(wasm, {level: 9}).length / 1024)} KiB gzip; ` +
            `script ${fmt(script.length / 1024)} KiB raw, ${fmt(gzipSync(script, {level: 9}).length / 1024)} KiB gzip`);
console.log('  counting loop: LABL 1, 1, STO+ 0, GOTO 1');
row('    in the browser (1.5 s of a run)', web, 'lines/s');
row('    native headless, qkt keys (2,000,000 lines)', native, 'lines/s');
const share = median(web) / median(native);
console.log(`    browser / native headless: ${share.toFixed(3)}`);
console.log(`  download, all four files gzipped: ${fmt(download / 1000)} KB ` +
            `(with the calculator built with Asyncify: ${fmt(downloadAsyncify / 1000)} KB)`);
console.log('\nTargets of the web edition');
console.log(`  counting loop in the browser at least 0.5 of native headless: ${share >= 0.5 ? 'met' : 'NOT met'} ` +
            `(${share.toFixed(3)})`);
console.log(`  download (gzip) at most 30 % over ${DOWNLOAD_BEFORE / 1000} KB: ` +
            `${download <= 1.3 * DOWNLOAD_BEFORE ? 'met' : 'NOT met'} (${fmt(download / 1000)} KB, ` +
            `${((download / DOWNLOAD_BEFORE - 1) * 100).toFixed(1)} %)`);
