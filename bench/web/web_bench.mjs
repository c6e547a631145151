// The web page's figures, each beside its floor measured in the same run: the site's
// size; Start to the complete first title frame, and Enter to the complete first page of
// a listing, against a floor page writing the same bytes into the same widget at once;
// the page's work while the program waits at the prompt and for a page key, against the
// floor page showing the same screen with a blinking cursor, and before Start; a lookup
// from the field against the same answer written into the answer area at once. Prints
// the rows as JSON.
//
//   node bench/web/web_bench.mjs SITE [--short]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = path.resolve(process.argv[2] ?? path.join(root, 'build-web/site'));
const short = process.argv.includes('--short');
const runs = short ? 3 : 7;
const idleSeconds = short ? 2 : 10;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rows = [];
const row = (figure, value, floor, target, ok) => rows.push([figure, value, floor, target, ok === null ? '-' : ok ? 'yes' : 'NO']);

// ---- size ----
// Each file by gzip -9 itself (node's own zlib, tuned for speed, gives other sizes).
let raw = 0;
let gzipped = 0;
for (const name of readdirSync(site)) {
  const file = path.join(site, name);
  raw += readFileSync(file).length;
  gzipped += execFileSync('gzip', ['-9c', file], { maxBuffer: 1 << 26 }).length;
}
const widget = ['xterm.mjs', 'addon-webgl.mjs', 'xterm.css'].reduce((n, f) => n + readFileSync(path.join(site, f)).length, 0);
row('web: the whole site before compression', `${(raw / 1000).toFixed(0)} kB`, `${(widget / 1000).toFixed(0)} kB the widget alone`, '1,500 kB', raw <= 1500000);
// The budget the plan's data, the numbers people have and the page share.
row('web: the whole site by gzip -9, file by file', `${(gzipped / 1000).toFixed(1)} kB`, '-', '420 kB', gzipped <= 420000);

// ---- the pages ----
const floorDir = mkdtempSync(path.join(tmpdir(), 'vorandexis-floor-'));
for (const f of ['xterm.mjs', 'addon-webgl.mjs', 'xterm.css', 'page.css', 'look.js', 'program-look.js']) cpSync(path.join(site, f), path.join(floorDir, f));
for (const f of ['floor.html', 'floor.js']) cpSync(path.join(here, f), path.join(floorDir, f));
const program = await serve(site);
const floor = await serve(floorDir);
const chromium = await launch();
const golden = (name) => readFileSync(path.join(root, 'tests/golden', `${name}.txt`), 'utf8').split('\n').slice(0, 25).join('\n');

// In both pages: the moment of the click or the Enter, the bytes written after it, and
// the moment the terminal has drawn the first screen whose text is window.target.
function hooks() {
  window.marks = { writes: [] };
  const mark = () => (window.marks.start = performance.now());
  document.addEventListener('click', mark, true);
  document.addEventListener('keydown', (event) => event.key === 'Enter' && mark(), true);
  addEventListener('DOMContentLoaded', () =>
    queueMicrotask(() => {
      const term = window.term;
      const write = term.write.bind(term);
      const text = () => {
        const rows = [];
        for (let y = 0; y < 25; y++) rows.push(term.buffer.active.getLine(y).translateToString());
        return rows.join('\n');
      };
      term.write = (data, done) => {
        window.marks.writes.push(typeof data === 'string' ? new TextEncoder().encode(data) : data);
        write(data, () => {
          if (window.target && text() === window.target) {
            window.target = null;
            const rendered = term.onRender(() => {
              rendered.dispose();
              window.marks.end = performance.now();
            });
          }
          done?.();
        });
      };
    }),
  );
}

async function open(url) {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument(hooks);
  await page.goto(url);
  await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
  return page;
}
const until = (page) => page.waitForFunction(() => window.marks.end !== undefined, { timeout: 30000 });
const took = (page) => page.evaluate(() => window.marks.end - window.marks.start);
const bytesOf = (page) => page.evaluate(() => [...new Uint8Array(window.marks.writes.reduce((all, w) => [...all, ...w], []))]);

const starts = [[], []];
const enters = [[], []];
let frameBytes = null;
let promptBytes = null;
let listingBytes = null;
let idlePages = null;
let look = null;
for (let i = 0; i < runs; i++) {
  // The program: Start to the first title frame, then to the prompt, CA, and Enter to
  // the first page.
  const page = await open(program.url);
  await page.evaluate((t) => (window.target = t), golden('title-before-the-tunes'));
  await page.click('#start');
  await until(page);
  starts[0].push(await took(page));
  frameBytes ??= await bytesOf(page);
  await page.evaluate(() => (window.marks = { writes: [] }));
  await page.evaluate((t) => (window.target = t), golden('help-panel'));
  await page.keyboard.press('x');
  await until(page);
  await page.keyboard.type('CA');
  await sleep(300);
  promptBytes ??= await bytesOf(page);
  await page.evaluate(() => (window.marks = { writes: [] }));
  await page.evaluate((t) => (window.target = t), golden('listing-CA'));
  await page.keyboard.press('Enter');
  await until(page);
  enters[0].push(await took(page));
  listingBytes ??= await bytesOf(page);
  look ??= await page.evaluate(() => `font=${window.term.options.fontSize}&transform=${encodeURIComponent(window.term.element.style.transform)}`);
  if (i === runs - 1) idlePages = page;
  else await page.close();

  // The floor: the same bytes, at once.
  const still = await open(`${floor.url}floor.html?${look}`);
  await still.evaluate((b, t) => {
    window.onStart = new Uint8Array(b);
    window.target = t;
  }, frameBytes, golden('title-before-the-tunes'));
  await still.click('#start');
  await until(still);
  starts[1].push(await took(still));
  await still.evaluate((prompt, listing, t) => {
    window.marks = { writes: [] };
    window.term.write(new Uint8Array(prompt));
    window.onEnter = new Uint8Array(listing);
    window.target = t;
  }, promptBytes, listingBytes, golden('listing-CA'));
  await sleep(300);
  await still.focus('.xterm-helper-textarea');
  await still.keyboard.press('Enter');
  await until(still);
  enters[1].push(await took(still));
  await still.close();
}
const ratio = (pair) => median(pair[0]) / median(pair[1]);
row(`web: Start to the complete first title frame (n=${runs})`, `${median(starts[0]).toFixed(1)} ms (${ratio(starts).toFixed(2)}x)`,
  `${median(starts[1]).toFixed(1)} ms`, '1.5x', ratio(starts) <= 1.5);
row(`web: Enter to the complete first page of CA (n=${runs})`, `${median(enters[0]).toFixed(1)} ms (${ratio(enters).toFixed(2)}x)`,
  `${median(enters[1]).toFixed(1)} ms`, '1.5x', ratio(enters) <= 1.5);

// ---- waiting: the page's work over the wait, from the browser's own task timings ----
async function work(page) {
  await sleep(1000);
  const before = await page.metrics();
  await sleep(idleSeconds * 1000);
  const after = await page.metrics();
  return { script: (after.ScriptDuration - before.ScriptDuration) * 1000, tasks: (after.TaskDuration - before.TaskDuration) * 1000 };
}
// ---- lookups: the field's input to its answer laid out, against the same text written
// into the answer area at once, in the same page ----
const lookupPage = await open(program.url);
const beforeStart = await work(lookupPage);
// The timer's steps are a tenth of a millisecond: each figure is the mean of a run of n,
// the lookup and the floor taking turns so that the machine's load falls on both alike.
const lookupTimes = await lookupPage.evaluate(async (n) => {
  const field = document.getElementById('lookup');
  const answer = document.getElementById('answer');
  const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
  const time = async (write) => {
    answer.textContent = '';
    void answer.offsetHeight;
    const begun = performance.now();
    write();
    // The answer is out in the same task once the lookups' module is ready.
    while (answer.textContent === '') await Promise.resolve();
    void answer.offsetHeight;
    const took = performance.now() - begun;
    // The address is set in a task of its own, after the answer: it is let run.
    await settle();
    return took;
  };
  // What is typed is the field's before the clock starts: the figure is the page's
  // work on the input, not the field's own on a key.
  field.value = 'CA';
  const lookUp = () => field.dispatchEvent(new Event('input'));
  lookUp();
  await settle();
  const text = answer.textContent;
  const floor = () => (answer.textContent = text);
  for (let i = 0; i < n; i++) await time(lookUp), await time(floor);
  const times = [[], []];
  for (let round = 0; round < 5; round++) {
    const spent = [0, 0];
    for (let i = 0; i < n; i++) {
      spent[0] += await time(lookUp);
      spent[1] += await time(floor);
    }
    times[0].push(spent[0] / n);
    times[1].push(spent[1] / n);
  }
  return times;
}, short ? 50 : 200);
await lookupPage.close();
row(`web: a lookup of CA from the field to its answer laid out (n=${short ? 50 : 200}, 5 runs)`,
  `${median(lookupTimes[0]).toFixed(2)} ms (${ratio(lookupTimes).toFixed(2)}x)`, `${median(lookupTimes[1]).toFixed(2)} ms the answer written at once`,
  '1.5x', ratio(lookupTimes) <= 1.5);

const blinking = await open(`${floor.url}floor.html?blink&${look}`);
await blinking.evaluate((b) => window.term.write(new Uint8Array(b)), [...frameBytes, ...promptBytes, ...listingBytes]);
await blinking.focus('.xterm-helper-textarea');
const floorWork = await work(blinking);
const pageWait = await work(idlePages);
await idlePages.keyboard.press('Escape');
for (let page = 0; page < 20; page++) await idlePages.keyboard.press('Space');
await idlePages.keyboard.type('CA');
await idlePages.keyboard.press('Enter');
await sleep(500);
const promptWait = await work(idlePages);
row(`web: script in ${idleSeconds} s before Start, nobody acting`, `${beforeStart.script.toFixed(2)} ms`, '-', '0', beforeStart.script === 0);
for (const [what, measured] of [['at the prompt', promptWait], ['in a page wait', pageWait]]) {
  row(`web: script in ${idleSeconds} s ${what}`, `${measured.script.toFixed(2)} ms`, `${floorWork.script.toFixed(2)} ms with a blinking cursor`, '0', measured.script === 0);
  row(`web: the page's work in ${idleSeconds} s ${what}`, `${measured.tasks.toFixed(2)} ms`, `${floorWork.tasks.toFixed(2)} ms with a blinking cursor`,
    'at most the floor', measured.tasks <= floorWork.tasks);
}
await chromium.close();
await program.close();
await floor.close();
rmSync(floorDir, { recursive: true, force: true });
console.log(JSON.stringify(rows));
