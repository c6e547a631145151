#!/usr/bin/env bash
# The built program's area-code tables and today's numbering plan table: read-only data
# that stays untouched until a lookup from the shell reads it, not pointers that the
# loader fixes up at every start; the compile-time reading they are packed from stays out
# of the program, and so does libphonenumber's runtime the plan's table was made with.
#   program_tables_test.sh <vorandexis>
set -u
. "$(dirname "$0")/support/script_checks.sh" tables
bin=$(realpath "$1")

for tool in nm objdump readelf; do
  command -v $tool >/dev/null || { echo "# skipped: no $tool"; exit 77; }
done
nm -C "$bin" >"$work/symbols"
objdump -t -C "$bin" >"$work/table"

details=$(grep " vorandexis::area_code_entries$" "$work/symbols") \
  holds "the reading the tables are packed from is not in the program" not grep -q " vorandexis::area_code_entries$" "$work/symbols"

# The section a data symbol of the program lies in: objdump gives "address flags section
# size name".
section_of() { awk -v name="$1" '$NF == name { print $(NF - 2) }' "$work/table"; }
for table in area_code_text_pool packed_area_code_entries area_code_reading::kByAreaCode \
  area_code_reading::kAreaCodesByAreaCode area_code_reading::kFirstEntryOfRegion; do
  section=$(section_of "vorandexis::$table")
  details="in section '${section}'" holds "$table is read-only data" is "$section" .rodata
done

# Today's numbering plan (where the build had libphonenumber to make it from).
if grep -q " vorandexis::plan_table::code_rows$" "$work/symbols"; then
  for table in data_name text_pool code_rows exchange_maps exchange_place_low exchange_place_high \
    place_suffixes region_suffixes place_code_counts codes_of_places; do
    section=$(section_of "vorandexis::plan_table::$table")
    details="in section '${section}'" holds "plan_table::$table is read-only data" is "$section" .rodata
  done
fi
readelf -d "$bin" | awk '/NEEDED/ { print $NF }' >"$work/needed"
details=$(cat "$work/needed") holds "the program loads no library of libphonenumber's" \
  not grep -Eq "phonenumber|geocoding|icu|protobuf|absl" "$work/needed"

finish
