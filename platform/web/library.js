// The functions the page gives the program: its terminal, its audio, the end of a run
// and the browser's time zones. The first three hand over to the page's host object
// (page.js), given to the module when it is made; only the wait for input hands the
// thread back to the browser.
mergeInto(LibraryManager.library, {
  vorandexis_terminal_write: function (bytes, size) {
    // A copy: the widget parses later, and the program reuses its buffer.
    Module['host'].write(HEAPU8.slice(bytes, bytes + size));
  },
  vorandexis_terminal_wait__deps: ['$Asyncify'],
  vorandexis_terminal_wait: function (timeoutMs) {
    var host = Module['host'];
    Asyncify.handleSleep(function (wakeUp) {
      // Input already queued, or a deadline already reached, is answered at once: no
      // unwinding, no task. (The check stays inside: the rewind after a real wait must
      // come back through handleSleep.)
      if (host.pending() || timeoutMs === 0) wakeUp();
      else host.wait(timeoutMs, wakeUp);
    });
  },
  vorandexis_terminal_take: function (buffer, capacity) {
    return Module['host'].take(HEAPU8.subarray(buffer, buffer + capacity));
  },
  // The run is over: the page is told, and the program sleeps for good, its instance
  // left to the page to drop.
  vorandexis_terminal_finish__deps: ['$Asyncify'],
  vorandexis_terminal_finish: function () {
    Module['host'].finish();
    Asyncify.handleSleep(function () {});
  },
  vorandexis_tone_play: function (startMs, endMs, hz) {
    Module['host'].tone(startMs, endMs, hz);
  },
  vorandexis_tone_cancel: function () {
    Module['host'].cancelTones();
  },
  // The offset from UTC of the zone `tz` at the instant, in seconds east, as the
  // browser's time zones give it ("GMT-02:30"); NaN for a zone the browser does not know.
  // A lookup asks for the same zone at the same instant once per listing it shows: the
  // last answer for each zone is kept.
  $zones: {},
  vorandexis_zone_offset__deps: ['$zones'],
  vorandexis_zone_offset: function (tz, size, utcSeconds) {
    var name = UTF8ToString(tz, size);
    var zone = zones[name];
    if (zone === undefined) {
      zone = zones[name] = { format: null, at: NaN, offset: NaN };
      try {
        zone.format = new Intl.DateTimeFormat('en-US', { timeZone: name, timeZoneName: 'longOffset' });
      } catch (e) {
        // Not a zone the browser knows.
      }
    }
    if (zone.format === null) return NaN;
    if (zone.at === utcSeconds) return zone.offset;
    var part = zone.format.formatToParts(new Date(utcSeconds * 1000)).find(function (p) { return p.type === 'timeZoneName'; });
    var offset = /^GMT(?:([-+])(\d+)(?::(\d+))?(?::(\d+))?)?$/.exec(part ? part.value : '');
    var seconds = NaN;
    if (offset) {
      seconds = offset[1] ? Number(offset[2]) * 3600 + Number(offset[3] || 0) * 60 + Number(offset[4] || 0) : 0;
      if (offset[1] === '-') seconds = -seconds;
    }
    zone.at = utcSeconds;
    zone.offset = seconds;
    return seconds;
  },
});
