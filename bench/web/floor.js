// The benchmark's floor page: the same terminal widget as the program's page, set up
// the same, in the same window, writing the bytes it is given all at once: on Start
// (window.onStart) and on Enter (window.onEnter). No program, no module, no sound.
import { Terminal } from './xterm.mjs';
import { WebglAddon } from './addon-webgl.mjs';
import { terminalOptions } from './look.js';

// The program's page sets its font and scale to the window: the floor takes the same.
const query = new URLSearchParams(location.search);
const blink = query.has('blink');
const term = new Terminal({ ...terminalOptions, cursorBlink: blink, fontSize: Number(query.get('font') ?? 16) });
window.term = term;
term.open(document.getElementById('screen'));
term.element.style.transformOrigin = 'center';
term.element.style.transform = query.get('transform') ?? '';
try {
  term.loadAddon(new WebglAddon());
} catch {
  // The page's own elements draw, as on the program's page without WebGL.
}
// Start undims the screen, as on the program's page.
document.getElementById('start').addEventListener('click', () => {
  document.getElementById('stage').classList.remove('idle');
  if (window.onStart) term.write(window.onStart);
});
term.onData((data) => data === '\r' && window.onEnter && term.write(window.onEnter));
