// The update tool's change report and files, on the small libphonenumber source tree of
// fixture/ against the files a test's tree had (fixture/current/).

// node --test tools/plan_data/update_test.mjs
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const fixture = join(here, 'fixture');

function update(out, ...more) {
    const run = spawnSync(process.execPath, [join(here, 'update.mjs'), '--resources', join(fixture, 'resources'),
        '--tag', 'v0.0.1', '--date', '2026-01-02', '--out', out,
        '--corrections', join(fixture, 'zone_corrections.txt'), '--codes', join(fixture, 'nanp_codes.txt'), ...more],
    { encoding: 'utf8' });
    return { status: run.status, lines: run.stdout.split('\n').filter((line) => line !== ''), err: run.stderr };
}

function copyOfCurrent() {
    const dir = mkdtempSync(join(tmpdir(), 'vorandexis-plan-data-'));
    cpSync(join(fixture, 'current'), dir, { recursive: true });
    return dir;
}

test('the report names every change, the code of no known kind and the corrections', () => {
    const dir = copyOfCurrent();
    try {
        const before = readdirSync(dir).map((name) => readFileSync(join(dir, name), 'utf8'));
        const run = update(dir, '--dry-run');
        assert.equal(run.status, 0, run.err);
        assert.deepEqual(run.lines, [
            'codes added: 273 (CA) 416 (CA) 800 (US)',
            'codes removed: 202',
            'exchanges of 242: 3 -> 12 (+321-329)',
            'place changed: 1201200|Jersey City -> Jersey City, NJ',
            'place removed: 1202|Washington D.C.',
            'place added: 12423|New Providence',
            'place added: 1416|Ontario',
            'places changed: 4',
            'zone removed: 1202|America/New_York',
            'zone added: 1416|America/Toronto',
            'zone added: 1689|America/Chicago',
            'zones changed: 3',
            'warning: 273 (CA) is a code of no known kind: no place, and not in data/nanp_codes.hpp',
            'correction: 1689|America/Chicago is overridden by America/New_York (a test\'s correction the map still needs)',
            'warning: the map\'s row for 1416 is now America/Toronto, not the America/Detroit that ' +
                'plan/zone_corrections.txt corrects: check the correction',
        ]);
        // A dry run writes nothing.
        assert.deepEqual(readdirSync(dir).map((name) => readFileSync(join(dir, name), 'utf8')), before);
    } finally {
        rmSync(dir, { recursive: true });
    }
});

test('the files written are the source\'s lines for +1, and a second run finds no change', () => {
    const dir = copyOfCurrent();
    try {
        assert.equal(update(dir).status, 0);
        const read = (name) => readFileSync(join(dir, name), 'utf8');
        assert.equal(read('geocoding_en_1.txt'), '1201|New Jersey\n1201200|Jersey City, NJ\n12423|New Providence\n1416|Ontario\n');
        assert.equal(read('time_zones_1.txt'), '1201|America/New_York\n1416|America/Toronto\n1689|America/Chicago\n');
        const rules = read('number_rules_1.txt').split('\n').filter((line) => line !== '' && !line.startsWith('#'));
        assert.deepEqual(rules, ['201|US|800|200-999', '242|BS|12|300-302,321-329', '273|CA|800|200-999',
            '416|CA|800|200-999', '800|US|800|200-999']);
        assert.match(read('number_rules_1.txt'), /^# The number rules of \+1, made by tools\/plan_data\/update\.mjs from libphonenumber v0\.0\.1 \(resources\/\):/);
        assert.deepEqual(read('country_names_en.txt').split('\n'), ['BS|Bahamas', 'CA|Canada', 'US|United States', '']);
        assert.match(read('SOURCES.txt'), /^number_rules_1\.txt\|libphonenumber v0\.0\.1 \(resources\/\)\|2026-01-02$/m);

        const again = update(dir, '--dry-run');
        assert.deepEqual(again.lines.slice(0, 4), ['codes added: none', 'codes removed: none', 'places changed: 0', 'zones changed: 0']);
    } finally {
        rmSync(dir, { recursive: true });
    }
});

test('a source tree without its tag and date is a usage error', () => {
    const run = spawnSync(process.execPath, [join(here, 'update.mjs'), '--resources', join(fixture, 'resources')],
        { encoding: 'utf8' });
    assert.equal(run.status, 2);
    assert.match(run.stderr, /^usage: node update\.mjs/);
});
