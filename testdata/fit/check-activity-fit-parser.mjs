// Decodes a FIT activity file written by the ride export with fit-file-parser, a decoder written
// apart from the Garmin SDK, with its CRC checks on, and checks it against the facts the export
// test wrote beside it (the same expected.json as check-activity.mjs).
//
//   node check-activity-fit-parser.mjs <file.fit> <expected.json>
//
// Exits non-zero with a message on the first mismatch.

import { readFileSync } from "node:fs";
import FitParser from "fit-file-parser";

const [fitPath, expectedPath] = process.argv.slice(2);
if (!fitPath || !expectedPath) {
  console.error("usage: node check-activity-fit-parser.mjs <file.fit> <expected.json>");
  process.exit(2);
}
const expected = JSON.parse(readFileSync(expectedPath, "utf8"));

let failures = 0;
function check(what, actual, wanted) {
  const ok = typeof wanted === "number" ? Math.abs(actual - wanted) < 1e-6 : actual === wanted;
  if (!ok) {
    console.error(`${what}: got ${JSON.stringify(actual)}, want ${JSON.stringify(wanted)}`);
    failures++;
  }
}

// Raw units (metres, seconds) and no unit conversion; `force: false` fails on a bad CRC or a
// malformed message instead of skipping it.
const parser = new FitParser({ force: false, mode: "list", lengthUnit: "m", speedUnit: "m/s", elapsedRecordField: false });
let data;
try {
  data = await parser.parseAsync(readFileSync(fitPath));
} catch (error) {
  console.error(`decode failed: ${error?.message ?? error}`);
  process.exit(1);
}

const fileId = data.file_ids?.[0] ?? data.file_id ?? {};
check("file_id type", fileId.type, "activity");
check("file_id manufacturer", fileId.manufacturer, "development");

const records = data.records ?? [];
check("records", records.length, expected.records);
check("first record power", records[0]?.power, expected.firstPower);
if (expected.lastLat !== undefined) {
  // The parser gives degrees; the expected value is in semicircles.
  const semicircles = Math.round((records.at(-1)?.position_lat ?? NaN) * 2 ** 31 / 180);
  check("last record latitude (semicircles)", semicircles, expected.lastLat);
}

const laps = data.laps ?? [];
check("laps", laps.length, expected.laps);
const lapTimer = laps.reduce((sum, lap) => sum + lap.total_timer_time, 0);
check("lap timer total", lapTimer, expected.timerSeconds);

const sessions = data.sessions ?? [];
check("sessions", sessions.length, 1);
const session = sessions[0] ?? {};
check("session sport", session.sport, "cycling");
check("session num_laps", session.num_laps, expected.laps);
check("session timer", session.total_timer_time, expected.timerSeconds);
check("session distance", session.total_distance, expected.distanceMeters);

const activity = data.activity ?? {};
check("activity num_sessions", activity.num_sessions, 1);
check("activity timer", activity.total_timer_time, expected.timerSeconds);

if (failures) process.exit(1);
console.log(`ok: ${records.length} records, ${laps.length} laps`);
