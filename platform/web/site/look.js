// How the page's terminal looks: 80x25 cells in the PC's 16 colours, frames and lines
// drawn by the terminal itself so that they join, and a cursor that stands still (a
// blinking one would need a timer all the while the program waits).

// The PC's 16 colours, in the order the terminal numbers them (ANSI: red before
// yellow, and the PC's brown as dark yellow).
const theme = {
  foreground: '#aaaaaa', background: '#000000', cursor: '#aaaaaa', cursorAccent: '#000000',
  black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
  blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
  brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
  brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
};

export const terminalOptions = {
  cols: 80, rows: 25, scrollback: 0, theme, customGlyphs: true, cursorBlink: false,
  cursorStyle: 'underline', fontFamily: 'monospace', fontSize: 16, lineHeight: 1, letterSpacing: 0,
};
