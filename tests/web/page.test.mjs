// The web page in headless Chromium: the built site served on 127.0.0.1, and every
// screen, key, tone and wait of the page against the program run in memory on the same
// keys (session_dump) and the golden screens. `node --test tests/web/` runs it, with
// VORANDEXIS_SITE (default build-web/site; or VORANDEXIS_URL, where a server serves
// it) and VORANDEXIS_SESSION_DUMP (default build/tests/session_dump) naming what it
// tests against.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { differences, openForTests, screenInPage, serve } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.VORANDEXIS_SITE ?? path.join(root, 'build-web/site');
const sessionDump = process.env.VORANDEXIS_SESSION_DUMP ?? path.join(root, 'build/tests/session_dump');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A golden screen in the form screenInPage gives: its foreground and background files
// (a character a cell, "." for a blank's foreground) as two hex digits a cell.
function golden(name) {
  const lines = (ext) => readFileSync(path.join(root, 'tests/golden', `${name}.${ext}`), 'utf8').split('\n').slice(0, 25);
  const fg = lines('fg');
  const colours = lines('bg').map((bg, r) =>
    [...bg].map((b, c) => (b === '?' ? '??' : b + (fg[r][c] === '.' ? '0' : fg[r][c]))).join(''));
  return { text: lines('txt'), colours };
}
// The program in memory on `keys` (each typed on its own); with `at`, they come that
// many milliseconds in.
function native(keys, at) {
  return JSON.parse(execFileSync(sessionDump, at === undefined ? keys : [`--at=${at}`, ...keys], { encoding: 'utf8' }));
}

let server;
let chromium;
openForTests(siteDir, (opened) => ({ server, chromium } = opened));

// In the page before its own scripts: every oscillator's frequency, start and stop as
// the page schedules them, and the screen after each write the program makes.
function instrument() {
  window.tonesPlayed = [];
  const { start, stop } = OscillatorNode.prototype;
  OscillatorNode.prototype.start = function (when = 0) {
    this.tone = { hz: this.frequency.value, start: when, handed: this.context.currentTime };
    window.tonesPlayed.push(this.tone);
    return start.call(this, when);
  };
  OscillatorNode.prototype.stop = function (when = 0) {
    if (this.tone && this.tone.stop === undefined) this.tone.stop = when;
    else if (this.tone) this.tone.cut = Math.max(when, this.context.currentTime);
    return stop.call(this, when);
  };
  window.shots = [];
  window.sent = [];
  addEventListener('DOMContentLoaded', () => {
    queueMicrotask(() => {
      // (A document before the page's, as a phone's viewport makes one, has no terminal.)
      if (!window.term) return;
      const write = window.term.write.bind(window.term);
      window.term.write = (data, done) =>
        write(data, () => {
          window.shots.push(window.screenNow());
          done?.();
        });
      window.term.onData((data) => window.sent.push(data));
    });
  });
}

// The page in a fresh tab, at `viewport`, on the site's address with `address` after it
// (a query, say); with `at`, the page's clock is set to that instant (ISO 8601) as the
// page loads, and goes on from there, for the lookups' local times; with `timezone`, the
// browser is in that zone; with `checked`, the page's own scripts only are let by, so
// that the accessibility checker can be put in.
async function openPage(t, { viewport = { width: 1024, height: 768 }, address = '', at, site = server, context, timezone, checked } = {}) {
  const page = await (context ?? chromium.browser).newPage();
  if (timezone) await page.emulateTimezone(timezone);
  if (checked) await page.setBypassCSP(true);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => response.status() >= 400 && problems.push(`${response.status()} ${response.url()}`));
  page.requested = new Set();
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(site.url)) page.requested.add(url.slice(site.url.length).replace(/\?.*/, '') || 'index.html');
    else if (!url.startsWith('data:')) problems.push(`off the site: ${url}`);
  });
  await page.evaluateOnNewDocument(`window.screenNow = ${screenInPage};`);
  await page.evaluateOnNewDocument(instrument);
  if (at) {
    await page.evaluateOnNewDocument((ms) => {
      const shift = ms - Date.now();
      const now = Date.now;
      Date.now = () => now() + shift;
    }, Date.parse(at));
  }
  await page.setViewport(viewport);
  await page.goto(site.url + address);
  await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
  t.after(async () => {
    await page.close();
    assert.deepEqual(problems, [], 'the page ran without errors, all from its own site');
  });
  return page;
}

const screenOf = (page) => page.evaluate(() => window.screenNow());

// Waits until the page's terminal shows `expected`; fails with the cells that differ.
async function expectScreen(page, expected, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let shown;
  while (Date.now() < end) {
    shown = await screenOf(page);
    if (differences(expected, shown).length === 0) return;
    await sleep(50);
  }
  assert.fail(`${what}: the page shows\n${shown.text.join('\n')}\n${differences(expected, shown).join('\n')}`);
}

// Waits until each of `screens` has been shown, in that order, after some write.
async function expectShown(page, screens, timeout = 20000) {
  const end = Date.now() + timeout;
  let from = 0;
  for (const [name, expected] of screens) {
    for (;;) {
      const shots = await page.evaluate((n) => window.shots.slice(n), from);
      const found = shots.findIndex((shot) => differences(expected, shot).length === 0);
      if (found >= 0) {
        from += found + 1;
        break;
      }
      if (Date.now() > end) assert.fail(`${name} was never shown`);
      await sleep(100);
    }
  }
}

// Starts a run; the screen takes the keys once it has drawn.
async function start(page) {
  await page.click('#start');
  await page.waitForFunction(() => document.activeElement === window.term.textarea);
}
async function toPrompt(page) {
  await start(page);
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
}
const runEnded = (page) =>
  page.waitForFunction(() => !document.getElementById('start').disabled && document.activeElement.id === 'start');

const credits = [0, 1, 2, 3, 4, 5].map((n) => [`credit frame ${n}`, golden(`title-credit-frame-${n}`)]);

test('the title, its credit frames, the help panel, every page of CA and a miss, cell for cell, from every file of the site', async (t) => {
  const page = await openPage(t);
  await start(page);
  await expectShown(page, [
    ['the title before the tunes', golden('title-before-the-tunes')],
    ['the title after the tunes', golden('title-after-the-tunes')],
    ...credits,
  ]);
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
  await page.keyboard.type('CA');
  await page.keyboard.press('Enter');
  await expectScreen(page, golden('listing-CA'), 'the first page of CA');
  const keys = ['x', 'CA\r'];
  for (let pages = 1; ; pages++) {
    assert.ok(pages < 20, 'the listing of CA ends');
    await page.keyboard.press('Space');
    keys.push(' ');
    const expected = native(keys);
    await expectScreen(page, expected, `page ${pages + 1} of CA`);
    if (!expected.text[23].includes('Press any key')) break;
  }
  await page.keyboard.type('zz');
  await page.keyboard.press('Enter');
  await expectScreen(page, native([...keys, 'zz\r']), 'the banner for a miss');
  // The site is what the page loads, and nothing else; the worker's own script and the
  // large icon are the browser's to fetch (the offline test finds every file cached).
  const site = readdirSync(siteDir).filter((file) => !['service-worker.js', 'icon-512.png'].includes(file));
  assert.deepEqual([...page.requested].filter((file) => file !== 'service-worker.js').sort(), site.sort(), 'every file of the site loaded, and only those');
});

test('editing keys at the prompt reach the program, and the focus stays on the screen', async (t) => {
  const page = await openPage(t);
  await toPrompt(page);
  await page.evaluate(() => window.sent.splice(0));
  await page.keyboard.type('abcdef');
  for (const key of ['ArrowLeft', 'ArrowLeft', 'Backspace', 'Delete', 'Home', 'Insert']) await page.keyboard.press(key);
  await page.keyboard.type('XY');
  for (const key of ['End', 'ArrowRight', 'Tab']) await page.keyboard.press(key);
  await page.keyboard.type('z');
  await page.keyboard.down('Control');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  const sent = await page.evaluate(() => window.sent);
  for (const bytes of ['\x7f', '\x1b[3~', '\x1b[2~', '\t', '\x1b[1;5D']) assert.ok(sent.includes(bytes), `the page sends ${JSON.stringify(bytes)}`);
  assert.ok(sent.some((s) => s === '\x1b[D' || s === '\x1bOD'), 'the page sends Left');
  assert.ok(sent.some((s) => s === '\x1b[H' || s === '\x1bOH'), 'the page sends Home');
  await expectScreen(page, native(['x', ...sent]), 'the line after the editing keys');
  assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea), 'Tab left the focus on the screen');
  await page.keyboard.press('Escape');
  await expectScreen(page, native(['x', ...sent, '\x1b']), 'the line after Esc');
});

test('Ctrl+C then a key ends the run, 000 ends it too, the last screen stays, and Start begins anew', async (t) => {
  const page = await openPage(t);
  await toPrompt(page);
  await page.keyboard.type('ab');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  await expectScreen(page, native(['x', 'ab', '\x03']), 'the break');
  await page.keyboard.press('q');
  await runEnded(page);
  const last = native(['x', 'ab', '\x03', 'q']);
  await expectScreen(page, last, 'the last screen after the break');
  await page.keyboard.type('zz');
  await sleep(300);
  assert.deepEqual(differences(last, await screenOf(page)), [], 'keys after the end change nothing');

  await page.evaluate(() => window.shots.splice(0));
  await page.keyboard.press('Enter');
  await expectShown(page, [['the title of the new run', golden('title-before-the-tunes')]]);
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel of the new run');
  await page.keyboard.type('000');
  await page.keyboard.press('Enter');
  await runEnded(page);
  await expectScreen(page, native(['x', '000\r']), 'the last screen after 000');
});

// The tones the page played against the schedule the program hands its sound output:
// each one's frequency, and its start and stop on the audio clock, from the first. On a
// page that fell behind (hidden, say) a note may be cut short or left out, and a tune
// the generator took up again after standing idle starts afresh; the notes still come
// in the schedule's order, none longer than its own, none overlapping another, none
// scheduled in the past: never a burst.
async function expectTunes(page, { late = false } = {}) {
  const expected = native(['x'], 60000).tones.filter(([, , divisor]) => divisor !== 0);
  const played = await page.evaluate(() => window.tonesPlayed);
  assert.ok(played.length > 0, 'the page played tones');
  if (!late) assert.equal(played.length, expected.length, 'one oscillator per note of the title');
  // Stops are never moved; a start may be, by the moments the audio took to begin.
  const zero = played[0].stop - expected[0][1] / 1000;
  let next = 0;
  for (const [i, tone] of played.entries()) {
    const hzOf = (divisor) => 1193180 / divisor;
    while (late && next < expected.length && Math.abs(tone.hz - hzOf(expected[next][2])) > 1e-3) next++;
    assert.ok(next < expected.length, `tone ${i} (${tone.hz} Hz) is a note of the schedule, in its order`);
    const [startMs, stopMs, divisor] = expected[next];
    assert.ok(Math.abs(tone.hz - hzOf(divisor)) < 1e-3, `tone ${i} at ${hzOf(divisor)} Hz, not ${tone.hz}`);
    if (late) {
      assert.ok((tone.stop - tone.start) * 1000 < stopMs - startMs + 1, `tone ${i} no longer than its note`);
      // The audio clock moves on in steps of a few milliseconds even within a task.
      assert.ok(tone.start >= tone.handed - 0.02, `tone ${i} scheduled ahead, not in the past`);
    } else {
      const at = (moment) => (moment - zero) * 1000;
      assert.ok(Math.abs(at(tone.start) - startMs) < 1, `tone ${i} starts at ${startMs} ms, not ${at(tone.start)}`);
      assert.ok(Math.abs(at(tone.stop) - stopMs) < 1, `tone ${i} stops at ${stopMs} ms, not ${at(tone.stop)}`);
    }
    if (i > 0) assert.ok(tone.start >= played[i - 1].stop - 1e-6, `tone ${i} starts after tone ${i - 1} stopped`);
    next++;
  }
}

test('the title tunes through Web Audio keep the tone schedule', async (t) => {
  const page = await openPage(t);
  await start(page);
  await expectShown(page, [['the title after the tunes', golden('title-after-the-tunes')], credits[0]]);
  await expectTunes(page);
});

test('muted, the title keeps its timing and plays nothing', async (t) => {
  const page = await openPage(t);
  await page.click('#mute');
  const begun = Date.now();
  await start(page);
  await expectShown(page, [['the title after the tunes', golden('title-after-the-tunes')]]);
  assert.ok(Date.now() - begun > 3000, 'the silent tunes took their time');
  assert.deepEqual(await page.evaluate(() => window.tonesPlayed), []);
});

test('no script runs while the program waits at the prompt or for a page', async (t) => {
  const page = await openPage(t);
  await toPrompt(page);
  const idle = async (what) => {
    await sleep(1000);
    const before = await page.metrics();
    await sleep(10000);
    const now = await page.metrics();
    assert.equal(now.ScriptDuration - before.ScriptDuration, 0, `no script ran ${what}`);
  };
  await idle('at the prompt');
  await page.keyboard.type('CA');
  await page.keyboard.press('Enter');
  await expectScreen(page, golden('listing-CA'), 'the first page of CA');
  await idle('while a page waits for a key');
});

test('keys before the start go nowhere, and Enter on Start starts the title without skipping it', async (t) => {
  const page = await openPage(t);
  // A click on the screen beside Start, which stands in its middle.
  const box = await page.$eval('#screen', (screen) => screen.getBoundingClientRect().toJSON());
  await page.mouse.click(box.left + 20, box.top + 20);
  await page.keyboard.type('on\r000\r');
  await page.focus('#start');
  await page.keyboard.press('Enter');
  await expectShown(page, [
    ['the title before the tunes', golden('title-before-the-tunes')],
    ['the title after the tunes', golden('title-after-the-tunes')],
    ...credits,
  ]);
});

test('a flood of pasted text is typed up to the limit and the prompt goes on', async (t) => {
  const page = await openPage(t);
  await toPrompt(page);
  await page.evaluate(() => window.sent.splice(0));
  // 200 KB; line ends and Ctrl+C in a paste type nothing, and the line takes what fits,
  // so the screen is the one a paste of a few hundred of them gives.
  await page.evaluate(() => window.term.paste('ab\r\x03'.repeat(50000)));
  const sent = await page.evaluate(() => window.sent.join(''));
  assert.ok(sent.startsWith('\x1b[200~') && sent.endsWith('\x1b[201~') && sent.length > 200000, 'the paste went in bracketed');
  const paste = `\x1b[200~${'ab\r\x03'.repeat(500)}\x1b[201~`;
  await expectScreen(page, native(['x', paste]), 'the line after the paste');
  await page.keyboard.press('Escape');
  await sleep(200);
  await page.keyboard.type('ON');
  await page.keyboard.press('Enter');
  await expectScreen(page, native(['x', paste, '--pause', '\x1b', '--pause', 'ON\r']), 'the first page of ON after the paste');
});

test('resizing the window during the tunes keeps the screen whole, its shape and the tunes', async (t) => {
  const page = await openPage(t);
  await start(page);
  const shapes = [];
  for (const [width, height] of [[600, 400], [1600, 500], [500, 1200], [1280, 900]]) {
    await page.setViewport({ width, height });
    await sleep(300);
    shapes.push(await page.evaluate(() => {
      const box = window.term.element.getBoundingClientRect();
      return { ratio: box.width / box.height, fits: box.right <= innerWidth + 1 && box.bottom <= innerHeight + 1 };
    }));
  }
  for (const shape of shapes) {
    assert.ok(shape.fits, 'the screen fits the window');
    assert.ok(Math.abs(shape.ratio / shapes[0].ratio - 1) < 0.05, 'the screen keeps its proportions');
  }
  await expectShown(page, [['the title after the tunes', golden('title-after-the-tunes')], credits[0]]);
  await expectTunes(page, { late: true });
});

test('the tab hidden and shown again during the tunes: no burst, every tone on time or not at all', async (t) => {
  const page = await openPage(t);
  await start(page);
  await sleep(800);
  const other = await chromium.browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden', 'the page is hidden');
  await sleep(2000);
  await page.bringToFront();
  await other.close();
  await expectShown(page, [['the title after the tunes', golden('title-after-the-tunes')], credits[0]]);
  await expectTunes(page, { late: true });
});

// ---- the page as a visitor meets it ------------------------------------------------------

const program = process.env.VORANDEXIS_PROGRAM ?? path.join(root, 'build/vorandexis');
// What `vorandexis --at AT QUERY` writes, standard output and standard error in the
// order written, as a terminal shows them; its times "at" the instant are the page's
// "now" (the tests' instants are on the minute, and their pages' clocks go on from them
// for less than one).
// With `columns`, as on a terminal that wide (a pseudo-terminal of script(1), without
// colours); with `tz`, for a user in that zone.
function shellAnswer(at, query, { columns, tz } = {}) {
  const env = { ...process.env, VX: program, AT: at, QUERY: query, NO_COLOR: '1' };
  if (tz) env.TZ = tz;
  const run = columns
    ? spawnSync('script', ['-qec', `stty cols ${columns} rows 50; exec "$VX" --at "$AT" -- "$QUERY"`, '/dev/null'], { encoding: 'utf8', env })
    : spawnSync('sh', ['-c', 'exec "$VX" --at "$AT" -- "$QUERY" 2>&1'], { encoding: 'utf8', env });
  return run.stdout.replace(/\r\n/g, '\n').replace(/ {2}at ((?:[A-Z][a-z]{2} )?\d\d:\d\d)/g, '  now $1');
}
// The columns of the answer's box, in its own font.
const columnsOf = (page) =>
  page.$eval('#answer', (answer) => {
    const cell = document.createElement('span');
    cell.textContent = '0'.repeat(100);
    answer.append(cell);
    const width = cell.getBoundingClientRect().width / 100;
    cell.remove();
    return Math.floor(answer.clientWidth / width);
  });
const answerOf = (page) => page.$eval('#answer', (answer) => answer.textContent);
async function lookUp(page, query) {
  await page.$eval('#lookup', (field, text) => {
    field.value = text;
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }, query);
}
async function expectAnswer(page, expected, what) {
  await page.waitForFunction((text) => document.getElementById('answer').textContent === text, { timeout: 5000 }, expected)
    .catch(async () => assert.fail(`${what}: the page answers\n${await answerOf(page)}\nnot\n${expected}`));
}
const scriptTime = async (page, seconds) => {
  const before = await page.metrics();
  await sleep(seconds * 1000);
  return (await page.metrics()).ScriptDuration - before.ScriptDuration;
};

test('before a click the page shows the first frame dimmed under Start, says what it is, and runs nothing', async (t) => {
  const page = await openPage(t);
  // The frame as the run's first write draws it, before the tunes.
  await expectScreen(page, golden('title-before-the-tunes'), 'the first frame before a click');
  const look = await page.evaluate(() => ({
    dimmed: Number(getComputedStyle(document.getElementById('screen')).opacity),
    start: document.getElementById('start').getBoundingClientRect().toJSON(),
    screen: document.getElementById('screen').getBoundingClientRect().toJSON(),
    heading: document.querySelector('h1').textContent,
    about: document.getElementById('about').textContent,
  }));
  assert.ok(look.dimmed > 0 && look.dimmed < 1, 'the frame is dimmed');
  const inside = (a, b) => a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
  assert.ok(inside(look.start, look.screen), 'Start stands over the screen');
  assert.match(look.heading, /area code/);
  for (const words of ['any key', 'Enter', '000', 'source']) assert.ok(look.about.includes(words), `the line on the keys names ${words}`);
  await sleep(1000);
  assert.equal(await scriptTime(page, 3), 0, 'no script runs while nobody acts');

  // The run takes the screen whole, undimmed; after 000 the last screen stays, dimmed
  // under Start again, and Start begins anew.
  await toPrompt(page);
  assert.equal(await page.$eval('#screen', (screen) => getComputedStyle(screen).opacity), '1');
  await page.keyboard.type('000');
  await page.keyboard.press('Enter');
  await runEnded(page);
  await expectScreen(page, native(['x', '000\r']), 'the last screen after 000');
  assert.ok(await page.$eval('#stage', (stage) => stage.classList.contains('idle')), 'dimmed under Start again');
  await sleep(1000);
  assert.equal(await scriptTime(page, 3), 0, 'no script runs after the end');
  await page.evaluate(() => window.shots.splice(0));
  await page.keyboard.press('Enter');
  await expectShown(page, [['the title of the new run', golden('title-before-the-tunes')]]);
});

// The keys the on-screen buttons send against the ones the same physical keys send,
// in both cursor-key modes; the focus stays on the screen.
async function expectOnScreenKeys(page, press) {
  const keys = ['Escape', 'Enter', 'Backspace', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' '];
  for (const mode of ['\x1b[?1h', '\x1b[?1l']) {
    await page.evaluate((m) => new Promise((resolve) => window.term.write(m, resolve)), mode);
    for (const key of keys) {
      await page.evaluate(() => window.sent.splice(0));
      await page.keyboard.press(key === ' ' ? 'Space' : key);
      const physical = await page.evaluate(() => window.sent.splice(0));
      await press(`#keys [data-key="${key}"]`);
      const button = await page.evaluate(() => window.sent.splice(0));
      assert.deepEqual(button, physical, `the ${JSON.stringify(key)} button sends what the key sends (${JSON.stringify(mode)})`);
      assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea), `the ${key} button leaves the focus on the screen`);
    }
  }
}

test('a phone upright: the screen spans the width, crisp, zoom allowed, a hint to turn it, a tap for the keyboard, and the keys a phone lacks', async (t) => {
  const page = await openPage(t, { viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  await sleep(300);
  const shown = await page.evaluate(() => {
    const box = window.term.element.getBoundingClientRect();
    // The renderer's cells in device pixels against CSS pixels (no public call gives them;
    // pixel_ratio.test.mjs checks the canvases and what they show).
    const { device, css } = window.term._core._renderService.dimensions;
    const canvas = [device.canvas.width / css.canvas.width, device.canvas.height / css.canvas.height];
    return {
      left: box.left, width: box.width, page: document.documentElement.scrollWidth, canvas,
      turn: getComputedStyle(document.getElementById('turn')).display,
      viewport: document.querySelector('meta[name=viewport]').content,
    };
  });
  assert.ok(shown.width > 0.97 * 390 && shown.left > -1, `the screen spans the width (${shown.width} px)`);
  assert.ok(shown.page <= 390, 'nothing wider than the phone');
  assert.ok(shown.canvas.every((ratio) => Math.abs(ratio - 3) < 0.1), `drawn at the phone's pixels (${shown.canvas})`);
  assert.notEqual(shown.turn, 'none', 'the hint to turn the phone shows');
  assert.doesNotMatch(shown.viewport, /user-scalable|maximum-scale/, 'pinch-zoom allowed');

  await page.tap('#start');
  await page.waitForFunction(() => document.activeElement === window.term.textarea);
  await page.evaluate(() => window.term.textarea.blur());
  await page.tap('#screen');
  assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea), 'a tap gives the screen the keys');
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
  await page.keyboard.type('on');
  await expectOnScreenKeys(page, (selector) => page.tap(selector));
});

test('a phone on its side: the screen fills the height, the keys beside it', async (t) => {
  const page = await openPage(t, { viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  await sleep(300);
  const box = await page.evaluate(() => {
    const rect = (e) => e.getBoundingClientRect().toJSON();
    return { screen: rect(window.term.element), keys: rect(document.getElementById('keys')) };
  });
  assert.ok(box.screen.height > 0.95 * 390 && box.screen.top > -1 && box.screen.bottom < 391, `the screen fills the height (${box.screen.height} px)`);
  assert.ok(box.keys.left >= box.screen.right - 1 && box.keys.bottom <= 390, 'the keys stand beside it, in view');
  await page.tap('#start');
  await page.waitForFunction(() => document.activeElement === window.term.textarea);
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
  await expectOnScreenKeys(page, (selector) => page.tap(selector));
});

test('a tap on the screen and the keyboard up (the visual viewport 390x450): the prompt row comes into view', async (t) => {
  const page = await openPage(t, { viewport: { width: 844, height: 390, isMobile: true, hasTouch: true } });
  await page.tap('#start');
  await page.waitForFunction(() => document.activeElement === window.term.textarea);
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
  const cursorRow = () =>
    page.evaluate(() => {
      const box = window.term.element.getBoundingClientRect();
      const row = box.height / window.term.rows;
      const view = window.visualViewport;
      const top = box.top + window.term.buffer.active.cursorY * row;
      return { top, bottom: top + row, from: view.offsetTop, to: view.offsetTop + view.height, screen: box.bottom };
    });
  const inView = (row) => row.top >= row.from - 1 && row.bottom <= row.to + 1;
  // Scrolled down to the lookups, with only the screen's last rows in view, a tap on them
  // brings the prompt row back.
  await page.evaluate(() => window.term.textarea.blur());
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  const before = await cursorRow();
  assert.ok(!inView(before) && before.screen > 20, `the prompt row out of view, the screen's foot in it (${JSON.stringify(before)})`);
  await page.touchscreen.tap(422, before.screen - 10);
  await sleep(300);
  assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea), 'the tap gave the screen the keys');
  assert.ok(inView(await cursorRow()), `the prompt row in view after the tap (${JSON.stringify(await cursorRow())})`);
  // The phone upright with the keyboard up: what is left in view is 390x450.
  await page.setViewport({ width: 390, height: 450, isMobile: true, hasTouch: true });
  await sleep(300);
  assert.ok(inView(await cursorRow()), `the prompt row in view at 390x450 (${JSON.stringify(await cursorRow())})`);
  await page.keyboard.type('on');
  await page.keyboard.press('Enter');
  await expectScreen(page, native(['x', 'on\r']), 'the keys still reach the program');
});

test('lookups answer as the shell does, in its words and its times, before a run, during one and after it', async (t) => {
  const at = '2026-07-01T12:00:00Z';
  // Beside the screen: the answer is the shell's on a terminal as wide as its box, line
  // for line.
  const page = await openPage(t, { at, address: '?q=416', viewport: { width: 1600, height: 900 } });
  const columns = await columnsOf(page);
  assert.ok(columns >= 40, `the answer's box takes ${columns} columns`);
  // A link with a query opens with its answer.
  await expectAnswer(page, shellAnswer(at, '416', { columns }), 'the answer to ?q=416');
  const queries = ['709', 'nmi', 'AZ', 'gu', '+1 (416) 555-1234', '+1 416 962 1234', 'toronto, on', 'zz', '999', '263', '867', 'NL', 'ca'];
  for (const query of queries) await lookUp(page, query), await expectAnswer(page, shellAnswer(at, query, { columns }), query);
  // Typing puts the query in the address, without a new entry in the history.
  const length = await page.evaluate(() => history.length);
  await lookUp(page, 'nmi');
  await page.waitForFunction(() => new URLSearchParams(location.search).get('q') === 'nmi');
  assert.equal(await page.evaluate(() => history.length), length);
  await toPrompt(page);
  await lookUp(page, '709');
  await expectAnswer(page, shellAnswer(at, '709', { columns }), 'during a run');
  await page.focus('.xterm-helper-textarea');
  await page.keyboard.type('ON');
  await page.keyboard.press('Enter');
  await expectScreen(page, native(['x', 'ON\r']), 'the run goes on as if nothing had been looked up');
  await page.keyboard.press('Escape');
  await sleep(200);
  await page.keyboard.type('000\r');
  await runEnded(page);
  await lookUp(page, '+1 867 555 0000');
  await expectAnswer(page, shellAnswer(at, '+1 867 555 0000', { columns }), 'after the end');
  // In winter, the standard times' names.
  const winter = await openPage(t, { at: '2026-01-15T12:00:00Z', address: '?q=NL' });
  await expectAnswer(winter, shellAnswer('2026-01-15T12:00:00Z', 'NL'), 'NL in winter');
  for (const query of ['AK', 'HI', 'AS']) await lookUp(winter, query), await expectAnswer(winter, shellAnswer('2026-01-15T12:00:00Z', query), query);
  assert.equal(await page.$eval('#answer', (answer) => answer.getAttribute('aria-live')), 'polite');
});

test('times on another day than the reader\'s say their day: the browser in Tokyo, Honolulu and Toronto\'s own zone', async (t) => {
  // 20:00 UTC: in Tokyo the next morning, in Honolulu the same morning, in North America
  // the afternoon.
  const at = '2026-07-01T20:00:00Z';
  for (const tz of ['Asia/Tokyo', 'Pacific/Honolulu', 'America/Toronto']) {
    const page = await openPage(t, { at, timezone: tz, address: '?q=416' });
    const columns = await columnsOf(page);
    for (const query of ['416', '867', 'gu', 'HI', '+1 (416) 555-1234']) {
      const expected = shellAnswer(at, query, { columns, tz });
      await lookUp(page, query);
      await expectAnswer(page, expected, `${query} in ${tz}`);
    }
    if (tz === 'Asia/Tokyo') assert.match(await answerOf(page), /now Wed \d\d:\d\d/, 'from Tokyo, North America\'s times say their day');
  }
});

test('a phone upright: an answer fits its box as a terminal as wide, and again when the box changes', async (t) => {
  const at = '2026-07-01T12:00:00Z';
  const page = await openPage(t, { at, viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  const words = (text) => text.split(/\s+/).filter(Boolean).join(' ');
  const shownAnswer = () => page.$eval('#answer', (answer) => ({ text: answer.textContent, scroll: answer.scrollWidth, width: answer.clientWidth }));
  for (const query of ['867', '+1 (416) 555-1234', 'toronto', 'NT', 'CA', '+1 416 962 1234']) {
    const shell = shellAnswer(at, query);
    await lookUp(page, query);
    // The shell's words in its order; only the breaks between them are the box's.
    await page.waitForFunction((expected) => document.getElementById('answer').textContent.split(/\s+/).filter(Boolean).join(' ') === expected,
      { timeout: 5000 }, words(shell)).catch(async () => assert.fail(`${query}: the page answers\n${await answerOf(page)}\nnot the words of\n${shell}`));
    const shown = await shownAnswer();
    assert.ok(shown.scroll <= shown.width, `${query}: no sideways scrolling (${shown.scroll} px in ${shown.width})`);
    if (query === '867') assert.notEqual(shown.text, shell, '867 is broken onto more lines than the shell writes into a pipe');
  }
  // Turned on its side, the box is wider: the answer is fitted anew, to fewer lines.
  await lookUp(page, '867');
  await page.waitForFunction(() => document.getElementById('answer').textContent.startsWith('867'));
  const upright = (await shownAnswer()).text.split('\n').length;
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.waitForFunction((lines) => document.getElementById('answer').textContent.split('\n').length < lines, { timeout: 5000 }, upright)
    .catch(() => assert.fail('the answer is not fitted again to the wider box'));
  const turned = await shownAnswer();
  assert.ok(turned.scroll <= turned.width, 'on its side, no sideways scrolling either');
  assert.equal(words(turned.text), words(shellAnswer(at, '867')));
});

test('bad input stays harmless: a 1 MB paste, markup and scripts as text, a query string of any bytes', async (t) => {
  const at = '2026-07-01T12:00:00Z';
  const page = await openPage(t, { at });
  page.on('dialog', (dialog) => assert.fail(`a dialog opened: ${dialog.message()}`));
  const markup = '<img src=x onerror="alert(1)"><script>alert(2)</script>';
  await lookUp(page, markup);
  await expectAnswer(page, shellAnswer(at, markup), 'markup');
  assert.equal(await page.$$eval('#answer *', (elements) => elements.length), 0, 'the markup is text');
  const big = 'ab1'.repeat(350000);
  const took = Date.now();
  await lookUp(page, big);
  await page.waitForFunction(() => document.getElementById('answer').textContent.length > 1000000, { timeout: 10000 });
  assert.ok(Date.now() - took < 5000, 'a 1 MB query is answered in moments');
  // Too long for the address: it goes without.
  await page.waitForFunction(() => location.search === '');
  await lookUp(page, '416');
  await expectAnswer(page, shellAnswer(at, '416'), 'a lookup after the 1 MB one');
  // A lone surrogate is U+FFFD, as UTF-8 has it, and the character after it stays.
  for (const [query, asText] of [['\ud800416', '\ufffd416'], ['416\udc00', '416\ufffd'], ['\udc00\ud800 416', '\ufffd\ufffd 416'], ['\ud83d\ude00416', '\u{1f600}416']])
    await lookUp(page, query), await expectAnswer(page, shellAnswer(at, asText), JSON.stringify(query));

  for (const address of ['?q=%00%01%1b[31m%FF%C3%28', '?q=%E0%80%80%ED%A0%80', '?q=%', '?q=%3Cscript%3Ealert(3)%3C/script%3E&q=2', '?q=' + '9'.repeat(5000)]) {
    const other = await openPage(t, { at, address });
    const query = await other.evaluate(() => new URLSearchParams(location.search).get('q'));
    await other.waitForFunction(() => document.getElementById('answer').textContent !== '');
    assert.equal(await other.$$eval('#answer *', (elements) => elements.length), 0, `${address}: text only`);
    // The shell is given the query as the page has it (U+FFFD for what is no UTF-8).
    if (!query.includes('\0')) await expectAnswer(other, shellAnswer(at, query), address);
  }
});

test('offline: after one visit the page loads, runs and answers ?q= links with no network, from one whole build', async (t) => {
  // A copy of the site on a server of the test's own, stopped halfway.
  const copy = mkdtempSync(path.join(tmpdir(), 'vorandexis-site-'));
  t.after(() => rmSync(copy, { recursive: true, force: true }));
  cpSync(siteDir, copy, { recursive: true });
  const own = await serve(copy);
  t.after(() => own.close());
  const context = await chromium.browser.createBrowserContext();
  const page = await openPage(t, { site: own, context });
  t.after(() => context.close());
  const cached = () =>
    page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const files = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1) || './')));
      return { names, files: files.map((list) => list.sort()) };
    });
  const first = await cached();
  assert.equal(first.names.length, 1, 'one build cached');
  // (The worker's own script the browser keeps itself.)
  const files = readdirSync(copy).filter((file) => file !== 'service-worker.js');
  assert.deepEqual(first.files[0], ['./', ...files].sort(), 'every file of the site cached');

  // A new build (its page and its style changed, so a new build id): the first reload
  // after it shows it, whole, and the old build goes.
  writeFileSync(path.join(copy, 'page.css'), `${readFileSync(path.join(copy, 'page.css'), 'utf8')}\n/* a new build */\n#about { --build: new; }\n`);
  writeFileSync(path.join(copy, 'index.html'), readFileSync(path.join(copy, 'index.html'), 'utf8').replace('<head>', '<head>\n<meta name="build" content="new">'));
  execFileSync(process.execPath, [path.join(root, 'platform/web/site_parts.mjs'), 'worker', path.join(root, 'platform/web/site/service-worker.js'), copy]);
  await page.reload();
  await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
  const shown = await page.evaluate(() => ({
    page: document.querySelector('meta[name=build]')?.content ?? 'old',
    style: getComputedStyle(document.getElementById('about')).getPropertyValue('--build').trim() || 'old',
  }));
  assert.deepEqual(shown, { page: 'new', style: 'new' }, 'the first reload shows the new build, its page and its style');
  await page.waitForFunction(async () => (await caches.keys()).length === 1 && navigator.serviceWorker.controller !== null);
  await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old), {}, first.names[0]);

  await own.close();
  await page.goto(`${own.url}index.html?q=416`);
  await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
  await expectAnswer(page, (await answerOf(page)) || 'an answer', '?q=416 offline');
  assert.match(await answerOf(page), /^416 {2}Ontario \(ON\) {2}Toronto only/);
  assert.ok((await page.evaluate(() => fetch('page.css').then((r) => r.text()))).includes('a new build'), 'the new build, offline');
  await toPrompt(page);
  await page.keyboard.type('CA');
  await page.keyboard.press('Enter');
  await expectScreen(page, golden('listing-CA'), 'the first page of CA, offline');
});

// ---- every answer whole, at every size -------------------------------------------------

const sizes = {
  'a desktop, 1280x800': { width: 1280, height: 800 },
  'a wide screen, 1600x900': { width: 1600, height: 900 },
  'a narrow desktop, 1024x768': { width: 1024, height: 768 },
  'a phone upright, 390x844': { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  'a phone on its side, 844x390': { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
};
// Where the answer's box, the field and the screen stand, and what of the answer is seen.
const layoutOf = (page) =>
  page.evaluate(() => {
    const rect = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
    const answer = document.getElementById('answer');
    const more = document.getElementById('more');
    return {
      answer: rect('#answer'), field: rect('#lookup'), screen: rect('.xterm'), window: { width: innerWidth, height: innerHeight },
      page: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
      scroll: { height: answer.scrollHeight, client: answer.clientHeight, width: answer.scrollWidth, clientWidth: answer.clientWidth },
      more: !more.hidden && getComputedStyle(more).display !== 'none', overflow: getComputedStyle(answer).overflowY,
    };
  });

test('every answer is seen whole: it grows and the page scrolls, or it scrolls in a box half the window high that says there is more', async (t) => {
  const at = '2026-07-01T12:00:00Z';
  for (const [size, viewport] of Object.entries(sizes)) {
    for (const query of ['ca', 'washington', '867']) {
      const page = await openPage(t, { at, viewport, address: `?q=${query}` });
      const columns = await columnsOf(page);
      await expectAnswer(page, shellAnswer(at, query, { columns }), `${query} on ${size}`);
      const shown = await layoutOf(page);
      const what = `${query} on ${size}: ${JSON.stringify(shown)}`;
      assert.ok(shown.scroll.width <= shown.scroll.clientWidth, `${what}: no sideways scrolling`);
      assert.ok(shown.page.width <= shown.window.width, `${what}: nothing wider than the window`);
      if (shown.scroll.height <= shown.scroll.client + 1) {
        // Grown with its answer: the page holds all of it.
        assert.ok(shown.answer.bottom <= shown.page.height + 1, `${what}: the page reaches the answer's end`);
        assert.ok(!shown.more, `${what}: nothing said of more below`);
      } else {
        assert.ok(shown.scroll.client >= shown.window.height / 2, `${what}: a box that scrolls is at least half the window high`);
        assert.ok(shown.more, `${what}: the box says there is more below`);
        await page.$eval('#answer', (answer) => answer.scrollTo(0, answer.scrollHeight));
        await page.waitForFunction(() => document.getElementById('more').hidden, { timeout: 2000 })
          .catch(() => assert.fail(`${what}: still "more below" at the answer's end`));
      }
      if (viewport.width >= 1200) {
        // Beside the screen, the answer in view with no scrolling, 40 columns or more.
        assert.ok(shown.answer.left >= shown.screen.right && shown.field.left >= shown.screen.right, `${what}: the field and the answer beside the screen`);
        assert.ok(shown.field.bottom <= shown.window.height && shown.answer.top < shown.window.height / 4, `${what}: the answer starts in view`);
        assert.ok(shown.page.height <= shown.window.height, `${what}: the page itself does not scroll`);
        assert.ok(columns >= 40, `${what}: ${columns} columns`);
        assert.ok(shown.screen.bottom <= shown.window.height + 1, `${what}: the screen whole in view`);
      } else {
        assert.ok(shown.field.top >= shown.screen.bottom - 1, `${what}: the field below the screen`);
      }
    }
  }
});

test('the keys a phone lacks: shown on a touch screen, elsewhere by one button in the tab order, themselves never in it', async (t) => {
  const display = (page) => page.evaluate(() => ({
    keys: getComputedStyle(document.getElementById('keys')).display,
    button: getComputedStyle(document.getElementById('show-keys')).display,
    expanded: document.getElementById('show-keys').getAttribute('aria-expanded'),
    tabbable: [...document.querySelectorAll('#keys button')].filter((key) => key.tabIndex >= 0).length,
  }));
  const phone = await openPage(t, { viewport: sizes['a phone upright, 390x844'] });
  assert.deepEqual(await display(phone), { keys: 'flex', button: 'none', expanded: 'false', tabbable: 0 }, 'on a touch screen, the keys and no button');
  const desktop = await openPage(t);
  assert.deepEqual(await display(desktop), { keys: 'none', button: 'block', expanded: 'false', tabbable: 0 }, 'with a keyboard, the button alone');
  await desktop.focus('#show-keys');
  await desktop.keyboard.press('Enter');
  assert.deepEqual(await display(desktop), { keys: 'flex', button: 'block', expanded: 'true', tabbable: 0 }, 'the button shows them');
  await toPrompt(desktop);
  await desktop.keyboard.type('on');
  await expectOnScreenKeys(desktop, (selector) => desktop.click(selector));
  await desktop.click('#show-keys');
  assert.equal((await display(desktop)).keys, 'none', 'and hides them again');
});

// The element that has the focus, by its id (the screen's text field: "screen").
const focused = (page) =>
  page.evaluate(() => (document.activeElement === window.term.textarea ? 'screen' : document.activeElement.id || document.activeElement.tagName));
// Whether the focus is seen: an outline on the focused control, or around the screen.
const focusSeen = (page) =>
  page.evaluate(() => {
    const on = document.activeElement === window.term.textarea ? window.term.element : document.activeElement;
    const style = getComputedStyle(on);
    return style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
  });

test('the keyboard alone: every control in order with its focus seen, into the screen and out of it again', async (t) => {
  const page = await openPage(t);
  const order = async (count) => {
    const ids = [];
    for (let i = 0; i < count; i++) {
      await page.keyboard.press('Tab');
      const id = await focused(page);
      // A link to the source, where the build gives one, is in the line on the keys.
      if (id === 'A') continue;
      assert.ok(await focusSeen(page), `the focus on ${id} is seen`);
      ids.push(id);
    }
    return ids;
  };
  await page.evaluate(() => document.activeElement.blur());
  const controls = ['reader', 'mute', 'show-keys', 'start', 'lookup', 'answer'];
  const before = await order(controls.length + (await page.$$eval('#about a', (links) => links.length)));
  assert.deepEqual(before, controls, 'before a run, Tab reaches every control, the screen reader switch first');
  // Start from the keyboard: the screen takes the keys, and Tab is the program's.
  await page.focus('#start');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement === window.term.textarea);
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
  assert.ok(await focusSeen(page), 'the screen shows it has the focus');
  await page.evaluate(() => window.sent.splice(0));
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'screen', 'Tab stays on the screen');
  assert.deepEqual(await page.evaluate(() => window.sent), ['\t'], 'and goes to the program');
  // Out of it, as the page says: Shift+Tab back, F2 on to the lookups.
  const said = await page.$eval('#leave', (leave) => leave.textContent.replace(/\s+/g, ' '));
  for (const words of ['Shift+Tab', 'F2']) assert.ok(said.includes(words), `the page says ${words} leaves the screen`);
  assert.equal(await page.evaluate(() => window.term.textarea.getAttribute('aria-describedby')), 'leave', 'and the screen says it to screen readers');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.equal(await focused(page), 'show-keys', 'Shift+Tab goes back to the control before the screen');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'screen', 'Tab goes into the screen again');
  await page.keyboard.press('F2');
  assert.equal(await focused(page), 'lookup', 'F2 goes on to the lookups');
  await page.keyboard.type('416');
  await page.waitForFunction(() => document.getElementById('answer').textContent.startsWith('416'));
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'answer', 'then the answer, which scrolls with the keys');
  // Nothing of the two keys reached the program: its line is as the keys typed it.
  assert.deepEqual(await page.evaluate(() => window.sent), ['\t'], 'Shift+Tab and F2 are the page\'s');
  await page.focus('.xterm-helper-textarea');
  await page.keyboard.type('on\r');
  await expectScreen(page, native(['x', '\t', 'on\r']), 'the program after the two keys that left it');
});

// ---- screen reader mode ------------------------------------------------------------------

// In the page before its own scripts: every text the page gives screen readers to say.
function listenToSpoken() {
  window.said = [];
  addEventListener('DOMContentLoaded', () => {
    const spoken = document.getElementById('spoken');
    new MutationObserver(() => spoken.textContent && window.said.push(spoken.textContent)).observe(spoken, { childList: true, characterData: true, subtree: true });
  });
}

test('screen reader mode: the screen\'s rows as text, each new page and the prompt said, the title\'s animation said once', async (t) => {
  const page = await openPage(t, { address: '?reader' });
  await page.evaluateOnNewDocument(listenToSpoken);
  await page.reload();
  await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
  assert.ok(await page.$eval('#reader', (box) => box.checked), '?reader turns it on');
  const tree = () => page.$$eval('.xterm-accessibility-tree [role=listitem]', (rows) => rows.map((row) => row.textContent));
  const inTree = (words) =>
    page.waitForFunction((text) => [...document.querySelectorAll('.xterm-accessibility-tree [role=listitem]')].some((row) => row.textContent.includes(text)), { timeout: 5000 }, words)
      .catch(async () => assert.fail(`no row holds ${words}: ${JSON.stringify(await tree())}`));
  // (The terminal brings its rows up to date at most once a second.)
  await inTree('50 states');
  assert.equal(await page.$eval('.xterm .live-region', (region) => region.getAttribute('aria-live')), null, 'the terminal\'s own character-by-character announcements are silenced');

  await start(page);
  await expectShown(page, [['the title after the tunes', golden('title-after-the-tunes')], ...credits, ['the credit again', golden('title-credit-frame-0')], ['and again', golden('title-credit-frame-3')]]);
  let said = await page.evaluate(() => window.said);
  const credit = said.filter((text) => text.includes('Dorvin'));
  assert.equal(credit.length, 1, `the credit said once over its cycles (${JSON.stringify(said)})`);
  assert.ok(said.some((text) => text.includes('Press any key to continue.')), 'the title\'s words said');
  assert.ok(said.every((text) => !/[\u2500-\u259f]/.test(text)), 'frames and block letters are not said');

  await page.evaluate(() => window.said.splice(0));
  await page.keyboard.press('x');
  await expectScreen(page, golden('help-panel'), 'the help panel');
  await page.waitForFunction(() => window.said.length > 0);
  const rowsOf = (screen, from = 0, to = 25) => screen.text.slice(from, to).map((row) => row.replace(/[\u2500-\u25ff]/g, ' ').replace(/\s+/g, ' ').trim()).filter((row) => /[\p{L}\p{N}]/u.test(row));
  assert.deepEqual((await page.evaluate(() => window.said)).at(-1).split('\n'), rowsOf(golden('help-panel')), 'the help panel said, its prompt with it');
  // Typing says nothing more: the text field says each key.
  await page.evaluate(() => window.said.splice(0));
  await page.keyboard.type('CA');
  await sleep(300);
  assert.deepEqual(await page.evaluate(() => window.said), [], 'the echo of typed keys is not said again');
  await page.keyboard.press('Enter');
  await expectScreen(page, golden('listing-CA'), 'the first page of CA');
  await page.waitForFunction(() => window.said.length > 0);
  said = (await page.evaluate(() => window.said)).at(-1).split('\n');
  // The result area, rows 11 to 24, and the prompt's row only where the cursor is.
  assert.deepEqual(said.filter((row) => !row.startsWith('Enter 000')), rowsOf(golden('listing-CA'), 10, 24), 'the first page said, what changed of the screen');
  assert.ok(said.includes('California 209 Stockton, Atwater, Ceres Pacific') && said.includes('Press any key to continue.'));
  await page.evaluate(() => window.said.splice(0));
  await page.keyboard.press('Space');
  await page.waitForFunction(() => window.said.length > 0);
  said = await page.evaluate(() => window.said.join('\n'));
  assert.ok(said.includes('San Mateo, Belmont'), `page 2 said (${said})`);
  await inTree('San Mateo, Belmont');
});

test('screen reader mode is remembered: switched on, it is on at the next visit; off, it is off', async (t) => {
  const context = await chromium.browser.createBrowserContext();
  const page = await openPage(t, { context });
  t.after(() => context.close());
  assert.ok(!(await page.$eval('#reader', (box) => box.checked)), 'off at first');
  assert.equal(await page.evaluate(() => window.term.options.screenReaderMode), false);
  await page.focus('#reader');
  await page.keyboard.press('Space');
  assert.equal(await page.evaluate(() => window.term.options.screenReaderMode), true, 'the switch turns it on at once');
  for (const on of [true, false]) {
    await page.reload();
    await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
    assert.equal(await page.$eval('#reader', (box) => box.checked), on);
    assert.equal(await page.evaluate(() => window.term.options.screenReaderMode), on);
    assert.equal(await page.$$eval('.xterm-accessibility-tree', (trees) => trees.length), on ? 1 : 0);
    if (on) await page.click('#reader');
  }
});

// ---- accessibility checks ----------------------------------------------------------------

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
async function expectNoViolations(page, what) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: axeScript });
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.html.slice(0, 120)) })));
  assert.deepEqual(found, [], `${what}: axe-core finds no violations`);
}

test('axe-core finds nothing before Start, after Start on a listing and with an answer, at each size and in screen reader mode', async (t) => {
  for (const [size, viewport] of Object.entries(sizes).slice(0, 4)) {
    for (const address of ['', '?reader']) {
      const page = await openPage(t, { viewport, address, checked: true });
      const what = `${size}${address ? ' in screen reader mode' : ''}`;
      await expectNoViolations(page, `${what}, before Start`);
      if (viewport.hasTouch) {
        await page.tap('#start');
        await page.waitForFunction(() => document.activeElement === window.term.textarea);
      } else {
        await start(page);
      }
      await page.keyboard.press('x');
      await expectScreen(page, golden('help-panel'), 'the help panel');
      await page.keyboard.type('CA\r');
      await expectScreen(page, golden('listing-CA'), 'the first page of CA');
      await expectNoViolations(page, `${what}, on a listing`);
      await lookUp(page, 'washington');
      await page.waitForFunction(() => document.getElementById('answer').textContent.length > 100);
      await expectNoViolations(page, `${what}, with an answer`);
    }
  }
});
