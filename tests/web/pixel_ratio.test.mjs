// The page's screen at device pixel ratios above 1, phones upright and on their side and
// a desktop: drawn whole, at the device's pixels, cell for cell where it is drawn at 1.
// Run with the page's other tests (`node --test tests/web/`; VORANDEXIS_SITE or
// VORANDEXIS_URL as there).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openForTests } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const siteDir = process.env.VORANDEXIS_SITE ?? path.join(root, 'build-web/site');

let server;
let chromium;
openForTests(siteDir, (opened) => ({ server, chromium } = opened));

// The first frame as the page draws it before Start (Start itself hidden, its text drawn
// differently at each ratio).
async function drawn(viewport) {
  const page = await chromium.browser.newPage();
  try {
    await page.setViewport(viewport);
    await page.goto(server.url);
    await page.waitForFunction(() => window.term && !document.getElementById('start').disabled);
    await page.addStyleTag({ content: '#start { visibility: hidden; }' });
    // The frame is drawn on the next animation frames, and again once the canvas is
    // sized: read until something is drawn and two readings agree, right or wrong, as a
    // busy machine takes a while to get there.
    let last = null;
    for (let reading = 0; reading < 30; reading++) {
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 150)));
      const now = await read(page);
      const drawnAny = now.cells.some((cell) => brightness(cell) > 24);
      if (drawnAny && last && JSON.stringify(now) === JSON.stringify(last)) break;
      last = now;
    }
    return last;
  } finally {
    await page.close();
  }
}

// The canvases' sizes, and each cell's mean colour in a screenshot of the cells' box.
async function read(page) {
  const canvases = await page.evaluate(() =>
    [...window.term.element.querySelectorAll('.xterm-screen > canvas')].map((canvas) => ({
      className: canvas.className,
      width: canvas.width,
      height: canvas.height,
      cssWidth: parseFloat(canvas.style.width),
      cssHeight: parseFloat(canvas.style.height),
    })),
  );
  // The cells' own box: the padding around them differs from ratio to ratio, as the
  // cells' size is rounded to the device's pixels.
  const box = await page.evaluate(() => {
    const { x, y, width, height } = window.term.element.querySelector('.xterm-screen').getBoundingClientRect();
    return { x, y, width, height };
  });
  const shot = await page.screenshot({ clip: box, encoding: 'base64' });
  const cells = await page.evaluate(
    async (data, cols, rows) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data: pixels } = context.getImageData(0, 0, image.width, image.height);
      const means = [];
      for (let row = 0; row < rows; row++) {
        for (let col = 0; col < cols; col++) {
          const [x0, x1] = [col, col + 1].map((c) => Math.round((c * image.width) / cols));
          const [y0, y1] = [row, row + 1].map((r) => Math.round((r * image.height) / rows));
          const sum = [0, 0, 0];
          for (let y = y0; y < y1; y++) {
            for (let x = x0; x < x1; x++) for (let k = 0; k < 3; k++) sum[k] += pixels[4 * (y * image.width + x) + k];
          }
          const count = Math.max(1, (x1 - x0) * (y1 - y0));
          means.push(sum.map((s) => s / count));
        }
      }
      return means;
    },
    shot,
    80,
    25,
  );
  return { canvases, cells };
}

const brightness = ([r, g, b]) => 0.3 * r + 0.59 * g + 0.11 * b;

const views = [
  ['a phone upright', { width: 390, height: 844, isMobile: true, hasTouch: true }],
  ['a phone on its side', { width: 844, height: 390, isMobile: true, hasTouch: true }],
  ['a desktop', { width: 1280, height: 800 }],
];

for (const [name, size] of views) {
  test(`${name}: at pixel ratios 1.5, 2 and 3 the screen is drawn whole, at the device's pixels`, async () => {
    const plain = await drawn({ ...size, deviceScaleFactor: 1 });
    // The first frame's frame and block letters: a cropped or shifted drawing shows in a
    // good part of these cells.
    const lit = plain.cells.map((c, i) => (brightness(c) > 24 ? i : -1)).filter((i) => i >= 0);
    assert.ok(lit.length > 100, `the first frame is drawn at ratio 1 (${lit.length} cells lit)`);
    for (const ratio of [1.5, 2, 3]) {
      const { canvases, cells } = await drawn({ ...size, deviceScaleFactor: ratio });
      // The WebGL renderer's canvases (none where the terminal draws with elements).
      for (const canvas of canvases.filter((c) => c.cssWidth > 0)) {
        const what = `${ratio}: canvas "${canvas.className}" of ${canvas.cssWidth}x${canvas.cssHeight} CSS px`;
        assert.ok(Math.abs(canvas.width - canvas.cssWidth * ratio) < ratio, `${what} is ${canvas.width} px wide`);
        assert.ok(Math.abs(canvas.height - canvas.cssHeight * ratio) < ratio, `${what} is ${canvas.height} px high`);
      }
      // Each cell's brightness as at ratio 1, but for the glyphs' edges, drawn a little
      // differently at each ratio (a few units; a cropped drawing is off by some 70).
      const off = [...plain.cells.keys()].filter((i) => Math.abs(brightness(plain.cells[i]) - brightness(cells[i])) > 20);
      const where = off.slice(0, 8).map((i) => `${Math.floor(i / 80) + 1},${(i % 80) + 1}`);
      assert.ok(off.length <= lit.length / 10, `${ratio}: ${off.length} cells differ from ratio 1 (${where.join(' ')})`);
      const corners = [0, 79, 24 * 80, 24 * 80 + 79];
      assert.deepEqual(corners.filter((i) => off.includes(i)), [], `${ratio}: the frame's corners as at ratio 1`);
    }
  });
}
