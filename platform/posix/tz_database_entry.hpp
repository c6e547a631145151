// The one function through which the program asks the tz database for a zone's time:
// plain C types, so that it can live in a module of its own over a C++ runtime other than
// the program's (see tz_database.cpp).
#pragma once

extern "C" {

struct VorandexisZoneTime {
    long long utc_offset_seconds;
    int daylight_saving;    // 0 or 1
    char abbreviation[16];  // "EDT", ended by a 0
};

enum VorandexisZoneStatus { kVorandexisZoneFound = 0, kVorandexisZoneUnknown = 1, kVorandexisZoneNoDatabase = 2 };

// The time in the zone `tz` ("America/Toronto") at `utc_seconds` since 1970; returns a
// VorandexisZoneStatus. Never throws.
int vorandexis_zone_time(const char* tz, long long utc_seconds, VorandexisZoneTime* out);

using VorandexisZoneTimeFunction = int(const char*, long long, VorandexisZoneTime*);
}
