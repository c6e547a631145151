// The web page in headless Chromium: the built site served on 127.0.0.1, and every
// screen, key, tone and wait of the page against the program run in memory on the same
// keys (session_dump) and the golden screens. `node --test tests/web/` runs it, with
// VORANDEXIS_SITE (default build-web/site; or VORANDEXIS_URL, where a server serves
// it) and VORANDEXIS_SESSION_DUMP (default build/tests/session_dump) naming what it
// tests against.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { differences, launch, screenInPage, serve } from './browser.mjs';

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
before(async () => {
  // The site as another server serves it (VORANDEXIS_URL), or served here.
  server = process.env.VORANDEXIS_URL ? { url: process.env.VORANDEXIS_URL, close: async () => {} } : await serve(siteDir);
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  await server?.close();
});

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

async function openPage(t) {
  const page = await chromium.browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  page.on('response', (response) => response.status() >= 400 && problems.push(`${response.status()} ${response.url()}`));
  page.requested = new Set();
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(server.url)) page.requested.add(url.slice(server.url.length) || 'index.html');
    else if (!url.startsWith('data:')) problems.push(`off the site: ${url}`);
  });
  await page.evaluateOnNewDocument(`window.screenNow = ${screenInPage};`);
  await page.evaluateOnNewDocument(instrument);
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(server.url);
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
  // The site is what the page loads, and nothing else.
  assert.deepEqual([...page.requested].sort(), readdirSync(siteDir).sort(), 'every file of the site loaded, and only those');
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
  await page.click('#screen');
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
