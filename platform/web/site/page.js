// The page: the terminal widget showing the program's first frame until a run starts,
// the program's module, the audio, the start button that begins a run and the mute
// switch, the keys a phone lacks, the lookups, and the screen told to screen readers.
// While the program waits for a key,
// and while nobody acts before a run or after one, nothing here runs: no timer, no
// polling, no animation frame.
import { Terminal } from './xterm.mjs';
import { WebglAddon } from './addon-webgl.mjs';
import createVorandexis from './vorandexis.js';
import { terminalOptions } from './look.js';
import { firstFrame } from './program-look.js';

const startButton = document.getElementById('start');
const muteSwitch = document.getElementById('mute');
const stage = document.getElementById('stage');
const screenBox = document.getElementById('screen');
const lookupField = document.getElementById('lookup');
const answerArea = document.getElementById('answer');
const moreBelow = document.getElementById('more');
const readerSwitch = document.getElementById('reader');
const spoken = document.getElementById('spoken');

const term = new Terminal(terminalOptions);
window.term = term;
term.open(screenBox);
try {
  const webgl = new WebglAddon();
  webgl.onContextLoss(() => webgl.dispose());
  term.loadAddon(webgl);
  keepDrawingWhole();
} catch {
  // Without WebGL the terminal draws with the page's own elements.
}

// Where the browser only emulates a device's pixel ratio (a phone's, in a desktop
// browser's device mode or in a test), it gives the drawing canvas's size in device
// pixels as its size in CSS pixels; the renderer takes that for the canvas's pixels and
// draws the screen, at the ratio, into a buffer the ratio times smaller, which shows only
// its bottom-left part. The buffer then gets the size the renderer draws at, that of its
// link layer beside it (on a real display the two differ by a pixel of rounding at most).
function keepDrawingWhole() {
  const linkLayer = term.element.querySelector('.xterm-screen > canvas.xterm-link-layer');
  const drawing = linkLayer?.nextElementSibling;
  if (!(drawing instanceof HTMLCanvasElement)) return;
  const check = () => {
    if (Math.abs(drawing.width - linkLayer.width) <= 1 && Math.abs(drawing.height - linkLayer.height) <= 1) return;
    drawing.width = linkLayer.width;
    drawing.height = linkLayer.height;
    term.refresh(0, term.rows - 1);
  };
  const watch = new MutationObserver(check);
  for (const canvas of [drawing, linkLayer]) watch.observe(canvas, { attributeFilter: ['width', 'height'] });
}
// The screen takes the keys only while a run goes on; Tab is then the program's key, and
// Shift+Tab (which the program gives no meaning) and F2 leave the screen, back to the
// controls before it and on to the lookups. Before a run and after it, Tab passes by.
term.textarea.tabIndex = -1;
term.textarea.setAttribute('aria-describedby', 'leave');
term.attachCustomKeyEventHandler((event) => {
  const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
  if (event.key === 'Tab' && (!running || (plain && event.shiftKey))) return false;
  if (event.key === 'F2' && plain && !event.shiftKey) {
    if (event.type === 'keydown') {
      event.preventDefault();
      lookupField.focus();
    }
    return false;
  }
  return true;
});
// The program's cursor shapes (DECSCUSR) are taken, their blinking left out.
term.parser.registerCsiHandler({ intermediates: ' ', final: 'q' }, (params) => {
  const shape = params[0] || 0;
  term.options.cursorStyle = shape === 1 || shape === 2 ? 'block' : shape === 5 || shape === 6 ? 'bar' : 'underline';
  return true;
});

// The screen as large as the window lets it be, in the shape it has at the first font
// size: the font that comes nearest, and a scale of the last few pixels to the exact
// shape (cells are whole pixels, so font sizes alone would change it a little).
const element = term.element;
const first = element.getBoundingClientRect();
const shape = first.width / first.height;
element.style.transformOrigin = 'center';
// A phone held upright gives the screen the width, and the height its shape asks for.
document.documentElement.style.setProperty('--shape', String(shape));
function fit() {
  const room = screenBox.getBoundingClientRect();
  if (!room.width || !room.height || !shape) return;
  const width = Math.min(room.width, room.height * shape);
  const height = width / shape;
  element.style.transform = '';
  let size = Math.max(6, Math.floor(term.options.fontSize * Math.min(width / element.offsetWidth, height / element.offsetHeight)));
  term.options.fontSize = size;
  while (size > 6 && (element.offsetWidth > width || element.offsetHeight > height)) term.options.fontSize = --size;
  element.style.transform = `scale(${width / element.offsetWidth}, ${height / element.offsetHeight})`;
}
fit();
window.addEventListener('resize', fit);

// Until the first run, the screen shows that run's first frame as the program writes
// it (made when the site was built), dimmed under Start.
term.write(firstFrame);

// ---- on a phone ------------------------------------------------------------------------
// A tap on the screen brings up the phone's keyboard (the terminal's own text field
// takes the focus).
screenBox.addEventListener('click', () => {
  if (running) term.focus();
});
// The keyboard covers the lower part of the window (the visual viewport shrinks): the
// row with the cursor, the prompt, is scrolled back into view.
function keepCursorInView() {
  const view = window.visualViewport;
  if (!view || document.activeElement !== term.textarea) return;
  const box = element.getBoundingClientRect();
  const rowHeight = box.height / term.rows;
  const top = box.top + term.buffer.active.cursorY * rowHeight;
  const bottom = top + rowHeight;
  // Client coordinates are the layout viewport's; the visual one lies within it.
  if (bottom > view.offsetTop + view.height) window.scrollBy(0, bottom - (view.offsetTop + view.height) + rowHeight);
  else if (top < view.offsetTop) window.scrollBy(0, top - view.offsetTop - rowHeight);
}
window.visualViewport?.addEventListener('resize', keepCursorInView);
term.textarea.addEventListener('focus', () => requestAnimationFrame(keepCursorInView));

// The keys a phone's keyboard lacks. Each is the physical key's own keydown, handed to
// the terminal's text field, so the terminal encodes it as it does a real one (in the
// cursor-key mode the program set); a key the terminal leaves to the text it types
// (Space) is typed as such. A press leaves the focus, and the phone's keyboard, where
// they were.
const keyCodes = { Escape: 27, Enter: 13, Backspace: 8, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, ' ': 32 };
function pressKey(key) {
  const event = new KeyboardEvent('keydown', { key, code: key === ' ' ? 'Space' : key, bubbles: true, cancelable: true });
  // The terminal reads the legacy key number, which a made event cannot be given.
  for (const name of ['keyCode', 'which']) Object.defineProperty(event, name, { get: () => keyCodes[key] });
  if (term.textarea.dispatchEvent(event) && key.length === 1) term.input(key, true);
}
for (const button of document.querySelectorAll('#keys button')) {
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => pressKey(button.dataset.key));
}
// Where there is a keyboard (no touch screen), the keys show when asked for.
const keysButton = document.getElementById('show-keys');
keysButton.addEventListener('click', () => {
  const shown = keysButton.getAttribute('aria-expanded') !== 'true';
  keysButton.setAttribute('aria-expanded', String(shown));
  document.getElementById('keys').classList.toggle('shown', shown);
});

// ---- for screen readers --------------------------------------------------------------
// In screen reader mode the terminal keeps its rows as text beside the drawing, and the
// page says what the program shows: when the program waits for a key, the rows that
// changed since it last waited for one, with the cursor's row, the prompt (a key's own
// echo, on the cursor's row alone, is the text field's to say); while the title plays,
// each row's text the first time it shows, so its animation is said once, not frame by
// frame. Frames, lines and block letters are left out: rows are said for their words.
// The terminal's own announcement of every character written is silenced.
let seen = [];
function rowsNow() {
  const buffer = term.buffer.active;
  const rows = [];
  for (let y = 0; y < term.rows; y++) {
    const text = buffer.getLine(buffer.viewportY + y)?.translateToString(true) ?? '';
    rows.push(text.replace(/[\u2500-\u25ff]/g, ' ').replace(/\s+/g, ' ').trim());
  }
  return rows;
}
function speak(forKey) {
  const rows = rowsNow();
  const cursor = term.buffer.active.cursorY;
  const fresh = (y) => /[\p{L}\p{N}]/u.test(rows[y]) && !seen[y]?.has(rows[y]);
  if (forKey) {
    // A new page, panel or banner: what changed, with the prompt's row.
    if (rows.some((_, y) => y !== cursor && fresh(y)))
      spoken.textContent = rows.filter((text, y) => fresh(y) || (y === cursor && text !== '')).join('\n');
    seen = rows.map((text) => new Set([text]));
  } else {
    const said = rows.filter((_, y) => fresh(y));
    rows.forEach((text, y) => (seen[y] ??= new Set()).add(text));
    if (said.length > 0) spoken.textContent = said.join('\n');
  }
}
function readScreen(on) {
  term.options.screenReaderMode = on;
  spoken.textContent = '';
  seen = [];
  const own = term.element.querySelector('.live-region');
  own?.removeAttribute('aria-live');
  own?.setAttribute('aria-hidden', 'true');
}
// On from the switch, whose choice is kept, or for one visit from the address (?reader).
const readerChoice = 'vorandexis-screen-reader';
let kept = null;
try {
  kept = localStorage.getItem(readerChoice);
} catch {
  // No storage (a private window, say): the switch holds for the visit.
}
readerSwitch.checked = kept === 'on' || new URLSearchParams(location.search).has('reader');
if (readerSwitch.checked) readScreen(true);
readerSwitch.addEventListener('change', () => {
  readScreen(readerSwitch.checked);
  try {
    localStorage.setItem(readerChoice, readerSwitch.checked ? 'on' : 'off');
  } catch {
    // As above.
  }
});

// ---- the program's terminal -----------------------------------------------------------
// Input waits here until the program takes it; the program's wait for input, when
// nothing is queued, is a wake-up kept until a key comes or its time-out runs out.
const input = [];
let inputOffset = 0;
let wakeUp = null;
let timer = 0;
let running = false;
const encoder = new TextEncoder();

function wake() {
  if (timer) clearTimeout(timer);
  timer = 0;
  const resume = wakeUp;
  wakeUp = null;
  if (resume) resume();
}

function queue(bytes) {
  // Keys typed with no run going (before the start, after the end) go nowhere.
  if (!running || bytes.length === 0) return;
  input.push(bytes);
  // The program goes on once the widget's own handler is done, not inside it.
  queueMicrotask(wake);
}
term.onData((text) => queue(encoder.encode(text)));
term.onBinary((text) => queue(Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff)));

// ---- the program's sound ------------------------------------------------------------------
// Each tone is a square wave started and stopped on the audio clock at the moments the
// program's tone schedule gives on the page's clock; the two clocks are tied once per
// run, when the audio first runs. A tone handed over late (a busy or hidden page) is cut
// to what is left of it, and one already over is never played: no burst, ever.
// The audio clock runs this far behind the page's, so that a tone handed over a little
// late (the page busy drawing, say) still starts on its moment.
const lead = 0.04;
let audio = null;
let volume = null;
let offset = null;
let early = [];
const sounding = new Set();

function openAudio() {
  if (!audio) {
    try {
      audio = new AudioContext();
      volume = new GainNode(audio, { gain: 0.1 });
      volume.connect(audio.destination);
      audio.addEventListener('statechange', () => {
        if (audio.state !== 'running') return;
        const waiting = early;
        early = [];
        // Tones handed over while the audio was starting: the run's audio begins with the
        // first of them, whole, and keeps the schedule from there, a little behind.
        if (offset === null && waiting.length > 0) offset = audio.currentTime + lead - waiting[0][0] / 1000;
        for (const tone of waiting) host.tone(...tone);
      });
    } catch {
      audio = null;
      return;
    }
  }
  offset = null;
  if (audio.state !== 'running' && navigator.userActivation?.isActive !== false) audio.resume();
}

function stopTones() {
  early = [];
  for (const oscillator of sounding) {
    oscillator.onended = null;
    oscillator.stop();
    oscillator.disconnect();
  }
  sounding.clear();
}

const host = {
  write(bytes) {
    term.write(bytes);
  },
  pending() {
    return input.length > 0;
  },
  wait(timeoutMs, resume) {
    wakeUp = resume;
    if (timeoutMs >= 0) timer = setTimeout(wake, Math.ceil(timeoutMs));
    // Once the terminal has taken in everything written so far.
    if (readerSwitch.checked) term.write('', () => speak(timeoutMs < 0));
  },
  take(buffer) {
    let taken = 0;
    while (taken < buffer.length && input.length > 0) {
      const chunk = input[0];
      const count = Math.min(chunk.length - inputOffset, buffer.length - taken);
      buffer.set(chunk.subarray(inputOffset, inputOffset + count), taken);
      taken += count;
      inputOffset += count;
      if (inputOffset === chunk.length) {
        input.shift();
        inputOffset = 0;
      }
    }
    return taken;
  },
  finish() {
    // The program sleeps for good from here; its instance goes, a new one waits.
    running = false;
    term.textarea.tabIndex = -1;
    wakeUp = null;
    if (timer) clearTimeout(timer);
    timer = 0;
    stopTones();
    next = prepare();
    stage.classList.add('idle');
    startButton.disabled = false;
    startButton.focus();
  },
  tone(startMs, endMs, hz) {
    if (!audio || muteSwitch.checked) return;
    if (audio.state !== 'running') {
      early.push([startMs, endMs, hz]);
      return;
    }
    if (offset === null) offset = audio.currentTime - performance.now() / 1000 + lead;
    const now = audio.currentTime;
    const stop = endMs / 1000 + offset;
    if (stop <= now) return;
    const oscillator = new OscillatorNode(audio, { type: 'square', frequency: hz });
    oscillator.connect(volume);
    oscillator.start(Math.max(now, startMs / 1000 + offset));
    oscillator.stop(stop);
    sounding.add(oscillator);
    oscillator.onended = () => {
      sounding.delete(oscillator);
      oscillator.disconnect();
    };
  },
  cancelTones: stopTones,
};

// ---- runs --------------------------------------------------------------------------------
// Each run has a module instance of its own, made ahead from the module compiled once.
const compiled = WebAssembly.compileStreaming(fetch('vorandexis.wasm'));
function prepare() {
  return createVorandexis({
    host,
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
      return {};
    },
  });
}
let next = prepare();
next.then(() => {
  startButton.disabled = false;
});

// The audio is made ahead, standing still (it takes a while, the first time in a
// browser); it may sound only from a gesture on, the start.
openAudio();

async function start() {
  if (running) return;
  running = true;
  term.textarea.tabIndex = 0;
  startButton.disabled = true;
  if (!muteSwitch.checked) openAudio();
  input.length = 0;
  inputOffset = 0;
  // What the screen showed (the first frame before the first run, the last run's last
  // screen) goes, and the run draws on a terminal as it was made.
  term.reset();
  stage.classList.remove('idle');
  // The keys go to the screen once it has drawn: taking the focus before would draw the
  // terminal once more, an empty one, in the way of the run's first frame.
  const drawn = term.onRender(() => {
    drawn.dispose();
    if (running) term.focus();
  });
  const instance = await next;
  instance.ccall('vorandexis_run', null, ['number'], [muteSwitch.checked ? 1 : 0], { async: true });
}

startButton.addEventListener('click', start);
muteSwitch.addEventListener('change', () => {
  if (muteSwitch.checked) stopTones();
  else if (running) openAudio();
  if (running) term.focus();
});

// ---- lookups -----------------------------------------------------------------------------
// The shell's answer to what the field holds, from a module instance of its own that
// never runs the program: it answers before a run, during one and after it. The answer
// is text, never markup; the address carries the query, so that it can be shared.
let lookupModule = null;
const lookupsReady = prepare().then((module) => (lookupModule = module));
// The answer fits its box as it would a terminal as wide (a phone's box takes about 45
// columns): the columns are counted in the box's font, and again when its width changes.
let answerColumns = 0;
const measure = document.createElement('canvas').getContext('2d');
function countColumns() {
  const style = getComputedStyle(answerArea);
  measure.font = `${style.fontSize} ${style.fontFamily}`;
  const cell = measure.measureText('0'.repeat(100)).width / 100;
  return cell > 0 ? Math.floor(answerArea.clientWidth / cell) : 0;
}
new ResizeObserver(() => {
  const columns = countColumns();
  if (columns === answerColumns) return;
  answerColumns = columns;
  if (lookupModule && lookupField.value.trim() !== '') lookUp(lookupField.value);
}).observe(answerArea);
// Where the answer scrolls inside its box (beside the screen), a line over its foot says
// that there is more below, until the foot is in view.
function showMore() {
  moreBelow.hidden = answerArea.scrollTop + answerArea.clientHeight >= answerArea.scrollHeight - 1;
}
answerArea.addEventListener('scroll', showMore, { passive: true });
new ResizeObserver(showMore).observe(answerArea);
function lookUp(query) {
  const module = lookupModule;
  if (query.trim() === '') {
    answerArea.textContent = '';
    showMore();
    return;
  }
  // UTF-8 takes at most three bytes for each UTF-16 unit; a lone surrogate is written
  // as U+FFFD, and the character after it stays.
  const size = query.length * 3 + 1;
  const bytes = module._malloc(size);
  try {
    const { written } = encoder.encodeInto(query, module.HEAPU8.subarray(bytes, bytes + size));
    const answer = module._vorandexis_lookup(bytes, written, Date.now() / 1000, answerColumns);
    answerArea.textContent = module.UTF8ToString(answer, module._vorandexis_lookup_size());
  } finally {
    module._free(bytes);
  }
  answerArea.scrollTop = 0;
  showMore();
}
// An address as long as a paste can be is more than a browser keeps: past this, the
// address goes without the query.
const longestAddressQuery = 2000;
let addressUpdate = 0;
function showQuery(query) {
  const url = new URL(location.href);
  if (query === '' || query.length > longestAddressQuery) url.searchParams.delete('q');
  else url.searchParams.set('q', query);
  history.replaceState(null, '', url);
}
lookupField.addEventListener('input', () => {
  const query = lookupField.value;
  if (lookupModule) lookUp(query);
  else lookupsReady.then(() => lookUp(lookupField.value));
  // The address once the answer is out, and once for keys typed in a burst.
  clearTimeout(addressUpdate);
  addressUpdate = setTimeout(() => showQuery(lookupField.value));
});
const asked = new URLSearchParams(location.search).get('q');
if (asked !== null) {
  lookupField.value = asked;
  lookupsReady.then(() => lookUp(lookupField.value));
}

// Offline and installed: the site's files kept by the service worker (on localhost or
// HTTPS; elsewhere the page goes on without).
navigator.serviceWorker?.register('service-worker.js').catch(() => {});
