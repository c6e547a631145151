// What the page's tests and benchmark share: the built site served on 127.0.0.1 by a
// static server of their own, and headless Chromium (the one installed on the machine,
// found on PATH or named by CHROMIUM) driven through puppeteer-core.
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `root` as any static server would; every request is noted in `requests`.
export async function serve(folder) {
  const root = path.resolve(folder);
  const requests = [];
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    const name = url.pathname === '/' ? '/index.html' : url.pathname;
    const file = path.join(root, path.normalize(name));
    try {
      if (!file.startsWith(root + path.sep)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    // Stops at once, the connections the browser keeps open included.
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (or set CHROMIUM)');
}

// A fresh headless browser with a profile of its own, removed by close().
export async function launch() {
  const profile = await mkdtemp(path.join(tmpdir(), 'vorandexis-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  ];
  // Chromium will not start as root with its sandbox; users' runs keep it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, pipe: true });
  return {
    browser,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// For a file of tests: the site as another server serves it (VORANDEXIS_URL) or served
// here from `folder`, and a browser, handed to `opened` before the tests and closed
// after them.
export function openForTests(folder, opened) {
  let server;
  let chromium;
  before(async () => {
    server = process.env.VORANDEXIS_URL ? { url: process.env.VORANDEXIS_URL, close: async () => {} } : await serve(folder);
    chromium = await launch();
    opened({ server, chromium });
  });
  after(async () => {
    await chromium?.close();
    await server?.close();
  });
}

// The screen the page's terminal shows, as the tests compare it with a golden screen:
// per row the glyphs, and two hex digits per cell for the PC attribute (background, plus
// 8 when blinking; foreground), "0" and the background for a blank, "??" for a colour off
// the palette.
// Runs in the page.
export function screenInPage() {
  // The terminal's colour numbers (ANSI order) as the PC's.
  const pc = [0, 4, 2, 6, 1, 5, 3, 7];
  const colour = (palette, index) => (palette && index < 16 ? pc[index % 8] + (index >= 8 ? 8 : 0) : null);
  const buffer = window.term.buffer.active;
  const text = [];
  const colours = [];
  for (let y = 0; y < window.term.rows; y++) {
    const line = buffer.getLine(buffer.viewportY + y);
    let row = '';
    let looks = '';
    for (let x = 0; x < window.term.cols; x++) {
      const cell = line.getCell(x);
      const glyph = cell.getChars() || ' ';
      row += glyph;
      const fg = colour(cell.isFgPalette(), cell.getFgColor());
      const bg = colour(cell.isBgPalette(), cell.getBgColor());
      if (bg === null || bg > 7 || (fg === null && glyph !== ' ' && glyph !== '\u00a0')) looks += '??';
      else if (glyph === ' ' || glyph === '\u00a0') looks += `${bg.toString(16)}0`;
      else looks += `${(bg + (cell.isBlink() ? 8 : 0)).toString(16)}${fg.toString(16)}`;
    }
    text.push(row);
    colours.push(looks);
  }
  return { text, colours };
}

// The cells where `shown` differs from `expected` (both in the golden form), as lines
// "row,col: expected 'g' xx, shown 'g' yy"; at most `limit` of them.
export function differences(expected, shown, limit = 10) {
  const out = [];
  for (let r = 0; r < expected.text.length; r++) {
    const want = [...expected.text[r]];
    const got = [...(shown.text[r] ?? '')];
    for (let c = 0; c < want.length; c++) {
      const blank = (g) => g === ' ' || g === '\u00a0';
      const a = expected.colours[r].substr(2 * c, 2);
      const b = (shown.colours[r] ?? '').substr(2 * c, 2);
      const same = blank(want[c]) ? blank(got[c]) && a[0] === b[0] : want[c] === got[c] && a === b;
      if (!same && out.length < limit) out.push(`${r + 1},${c + 1}: expected '${want[c]}' ${a}, shown '${got[c]}' ${b}`);
    }
  }
  return out;
}
