// The benchmark's floor page: the same terminal widget as the program's page, in the
// same window, writing the bytes it is given all at once: on Start (window.onStart) and
// on Enter (window.onEnter). No program, no module, no sound.
import { Terminal } from './xterm.mjs';
import { WebglAddon } from './addon-webgl.mjs';

const theme = {
  foreground: '#aaaaaa', background: '#000000', cursor: '#aaaaaa', cursorAccent: '#000000',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};
// The program's page sets its font and scale to the window: the floor takes the same.
const query = new URLSearchParams(location.search);
const blink = query.has('blink');
const term = new Terminal({
  cols: 80, rows: 25, scrollback: 0, theme, customGlyphs: true, cursorBlink: blink,
  cursorStyle: 'underline', fontFamily: 'monospace', fontSize: Number(query.get('font') ?? 16), lineHeight: 1, letterSpacing: 0,
});
window.term = term;
term.open(document.getElementById('screen'));
term.element.style.transformOrigin = 'center';
term.element.style.transform = query.get('transform') ?? '';
try {
  term.loadAddon(new WebglAddon());
} catch {
  // The page's own elements draw, as on the program's page without WebGL.
}
document.getElementById('start').addEventListener('click', () => window.onStart && term.write(window.onStart));
term.onData((data) => data === '\r' && window.onEnter && term.write(window.onEnter));
