// The functions the page gives the program: its terminal, its audio, the end of a run
// and the browser's time zones, the reader's own among them. The first three hand over to the page's host object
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
  $zoneFormats: {},
  vorandexis_zone_offset__deps: ['$zoneFormats'],
  vorandexis_zone_offset: function (tz, size, utcSeconds) {
    var name = UTF8ToString(tz, size);
    var format = zoneFormats[name];
    if (format === undefined) {
      try {
        format = new Intl.DateTimeFormat('en-US', { timeZone: name, timeZoneName: 'longOffset' });
      } catch (e) {
        format = null;
      }
      zoneFormats[name] = format;
    }
    if (format === null) return NaN;
    var part = format.formatToParts(new Date(utcSeconds * 1000)).find(function (p) { return p.type === 'timeZoneName'; });
    var offset = /^GMT(?:([-+])(\d+)(?::(\d+))?(?::(\d+))?)?$/.exec(part ? part.value : '');
    if (!offset) return NaN;
    if (!offset[1]) return 0;
    var seconds = Number(offset[2]) * 3600 + Number(offset[3] || 0) * 60 + Number(offset[4] || 0);
    return offset[1] === '-' ? -seconds : seconds;
  },
  // The offset from UTC of the reader's own clock (the browser's zone) at the instant,
  // in seconds east.
  vorandexis_user_utc_offset: function (utcSeconds) {
    return -Math.round(new Date(utcSeconds * 1000).getTimezoneOffset() * 60);
  },
});
