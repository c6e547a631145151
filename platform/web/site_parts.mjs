// What the web build makes with node:
//
//   node site_parts.mjs look PROGRAM.json SITE   program-look.js and the two icons, from
//                                                what page_from_program printed
//   node site_parts.mjs zones PROGRAM.json CPP   the table of zone abbreviations, from
//                                                the tz database (/usr/share/zoneinfo, or
//                                                TZDIR) for the zones the listings name
//   node site_parts.mjs worker TEMPLATE SITE     service-worker.js: the template with the
//                                                site's files and the build's version
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { deflateSync, constants } from 'node:zlib';
import path from 'node:path';

const [command, input, output] = process.argv.slice(2);
const site = output;

// ---- the program's look -------------------------------------------------------------
// The palette as the renderer has it, and the first frame as a run writes it: the page
// shows that frame before anything runs.
function look() {
  const program = JSON.parse(readFileSync(input, 'utf8'));
  writeFileSync(path.join(site, 'program-look.js'),
    '// Made by the program when the site was built: its palette, in the order the terminal\n' +
    '// numbers its colours, and the bytes a run writes up to its first frame.\n' +
    `export const palette = ${JSON.stringify(program.palette)};\n` +
    `export const firstFrame = ${JSON.stringify(program.first_frame)};\n`);
  for (const size of [192, 512]) writeFileSync(path.join(site, `icon-${size}.png`), icon(program, size));
}

// The first frame in miniature, cell by cell in its colours, in the screen's shape (a
// cell twice as high as wide) on black: a full block in its foreground, a half block
// half so, a blank in its background, any other glyph in its foreground.
function icon(program, size) {
  const rgb = program.pc_rgb.map((hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)));
  const cells = program.cells.map((row) => Array.from({ length: 80 }, (_, c) => [parseInt(row.slice(4 * c, 4 * c + 2), 16), parseInt(row.slice(4 * c + 2, 4 * c + 4), 16)]));
  const height = Math.round((size * 50) / 80);
  const top = Math.floor((size - height) / 2);
  const pixels = Buffer.alloc(size * (size + 1));
  for (let y = 0; y < size; y++) {
    pixels[y * (size + 1)] = 0;
    for (let x = 0; x < size; x++) {
      let colour = 0;
      const at = (y - top) * 25 / height;
      if (at >= 0 && at < 25) {
        const [ch, attr] = cells[Math.floor(at)][Math.floor((x * 80) / size)];
        const upper = at - Math.floor(at) < 0.5;
        const fg = attr & 0x0f;
        const bg = (attr >> 4) & 7;
        if (ch === 0x20 || ch === 0 || ch === 0xff) colour = bg;
        else if (ch === 0xdf) colour = upper ? fg : bg;
        else if (ch === 0xdc) colour = upper ? bg : fg;
        else colour = fg;
      }
      pixels[y * (size + 1) + 1 + x] = colour;
    }
  }
  return png(size, rgb, pixels);
}

// An 8-bit indexed PNG of rows already filtered (a 0 before each).
function png(size, rgb, rows) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per index
  header[9] = 3; // indexed colour
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('PLTE', Buffer.from(rgb.flat())),
    chunk('IDAT', deflateSync(rows, { level: constants.Z_BEST_COMPRESSION })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// ---- the zones' abbreviations ---------------------------------------------------------
// From each zone's TZif file: every time the zone has kept (its offset east of UTC, its
// abbreviation, daylight saving or not) from the first transition to it on, and, after
// the last transition, the two of the rules that stand today (the POSIX TZ string at the
// file's end, "NST3:30NDT,M3.2.0,M11.1.0"). A row is kept only where an offset's name
// changes: the page names an offset by the last row of it that began by the instant.
function zones() {
  const program = JSON.parse(readFileSync(input, 'utf8'));
  const folder = process.env.TZDIR || '/usr/share/zoneinfo';
  const rows = [];
  for (const tz of program.zones) {
    const times = [];
    const file = readFileSync(path.join(folder, tz));
    if (file.toString('latin1', 0, 4) !== 'TZif' || file[4] < 0x32) throw new Error(`${tz}: not a TZif file of version 2 or later`);
    const counts = (at) => [0, 1, 2, 3, 4, 5].map((i) => file.readUInt32BE(at + 20 + 4 * i));
    // The version 1 block, with 4-byte times, comes first; the 8-byte one after it.
    const [isut, isstd, leap, count, types, chars] = counts(0);
    let at = 44 + count * 5 + types * 6 + chars + leap * 8 + isstd + isut;
    const [isut2, isstd2, leap2, count2, types2, chars2] = counts(at);
    at += 44;
    const moments = Array.from({ length: count2 }, (_, i) => Number(file.readBigInt64BE(at + 8 * i)));
    const kinds = Array.from({ length: count2 }, (_, i) => file[at + 8 * count2 + i]);
    const info = at + 9 * count2;
    const names = info + 6 * types2;
    const kind = (k) => ({
      offset: file.readInt32BE(info + 6 * k),
      daylight: file[info + 6 * k + 4] === 1,
      name: file.toString('latin1', names + file[info + 6 * k + 5], file.indexOf(0, names + file[info + 6 * k + 5])),
    });
    // Before the first transition, the first time type.
    times.push({ from: -(2 ** 53), ...kind(0) });
    moments.forEach((moment, i) => times.push({ from: moment, ...kind(kinds[i]) }));
    const end = names + chars2 + leap2 * 12 + isstd2 + isut2;
    const footer = file.toString('latin1', end + 1, file.indexOf(0x0a, end + 1));
    const rule = /^(<[^>]+>|[A-Za-z]+)([-+]?\d+(?::\d+){0,2})(?:(<[^>]+>|[A-Za-z]+)([-+]?\d+(?::\d+){0,2})?)?(?:,|$)/.exec(footer);
    if (!rule) throw new Error(`${tz}: a TZ string not understood: ${footer}`);
    const name = (n) => n.replace(/^<|>$/g, '');
    // POSIX offsets count west of UTC.
    const east = (text) => {
      const [h, m = 0, sec = 0] = text.replace(/^[-+]/, '').split(':').map(Number);
      return (text.startsWith('-') ? 1 : -1) * (h * 3600 + m * 60 + sec);
    };
    const last = moments.length ? moments[moments.length - 1] : -(2 ** 53);
    const standard = east(rule[2]);
    times.push({ from: last, offset: standard, daylight: false, name: name(rule[1]) });
    if (rule[3]) times.push({ from: last, offset: rule[4] ? east(rule[4]) : standard + 3600, daylight: true, name: name(rule[3]) });
    const named = new Map();
    for (const time of times) {
      const before = named.get(time.offset);
      if (before && before.name === time.name && before.daylight === time.daylight) continue;
      named.set(time.offset, time);
      const from = time.from === -(2 ** 53) ? 'kBeforeAll' : String(time.from);
      rows.push(`    {"${tz}", ${from}, ${time.offset}, "${time.name}", ${time.daylight}},`);
    }
  }
  writeFileSync(output,
    '// Made when the site was built, from the tz database: every name each zone has given\n' +
    '// each of its offsets, and since when.\n' +
    '#include <array>\n\n#include "platform/web/zone_abbreviations.hpp"\n\nnamespace vorandexis {\n\n' +
    'namespace {\nconstexpr std::int64_t kBeforeAll = INT64_MIN;\n// clang-format off\n' +
    `constexpr std::array<ZoneTime, ${rows.length}> kTable{{\n${rows.join('\n')}\n}};\n` +
    '// clang-format on\n}  // namespace\n\n' +
    'std::span<const ZoneTime> zone_times() { return kTable; }\n\n}  // namespace vorandexis\n');
}

// ---- the service worker ---------------------------------------------------------------
// Its version is a hash of every other file of the site: a build that changes any of
// them is a new version, cached whole beside the old one until it takes over.
function worker() {
  const name = path.basename(input);
  const files = readdirSync(site).filter((file) => file !== name).sort();
  const hash = createHash('sha256');
  for (const file of files) hash.update(file).update('\0').update(readFileSync(path.join(site, file)));
  const text = readFileSync(input, 'utf8')
    .replace("'@VERSION@'", JSON.stringify(`vorandexis-${hash.digest('hex').slice(0, 16)}`))
    .replace("['@FILES@']", JSON.stringify(['./', ...files]));
  writeFileSync(path.join(site, name), text);
}

if (command === 'look') look();
else if (command === 'zones') zones();
else if (command === 'worker') worker();
else throw new Error(`site_parts.mjs: no command ${command}`);
