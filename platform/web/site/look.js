// How the page's terminal looks: 80x25 cells in the PC's 16 colours, frames and lines
// drawn by the terminal itself so that they join, and a cursor that stands still (a
// blinking one would need a timer all the while the program waits).
import { palette } from './program-look.js';

// The renderer's own palette, made into the site when it is built, in the order the
// terminal numbers its colours: the eight ANSI colours, then their bright forms.
const names = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
const theme = Object.fromEntries(
  palette.map((rgb, i) => [i < 8 ? names[i] : `bright${names[i - 8][0].toUpperCase()}${names[i - 8].slice(1)}`, rgb]),
);
// The PC's default, light grey on black (ANSI white and black).
Object.assign(theme, { foreground: palette[7], background: palette[0], cursor: palette[7], cursorAccent: palette[0] });

export const terminalOptions = {
  cols: 80, rows: 25, scrollback: 0, theme, customGlyphs: true, cursorBlink: false,
  cursorStyle: 'underline', fontFamily: 'monospace', fontSize: 16, lineHeight: 1, letterSpacing: 0,
};
