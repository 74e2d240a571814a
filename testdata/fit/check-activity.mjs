// Decodes a FIT activity file written by the ride export with the Garmin FIT SDK and checks it
// against the facts the export test wrote beside it.
//
//   node check-activity.mjs <file.fit> <expected.json>
//
// expected.json: { records, laps, timerSeconds, distanceMeters, firstPower, lastLat }.
// Exits non-zero with a message on the first mismatch.

import { readFileSync } from "node:fs";
import { Decoder, Stream } from "@garmin/fitsdk";

const [fitPath, expectedPath] = process.argv.slice(2);
if (!fitPath || !expectedPath) {
  console.error("usage: node check-activity.mjs <file.fit> <expected.json>");
  process.exit(2);
}
const expected = JSON.parse(readFileSync(expectedPath, "utf8"));
const decoder = new Decoder(Stream.fromBuffer(readFileSync(fitPath)));

let failures = 0;
function check(what, actual, wanted) {
  const ok = typeof wanted === "number" ? Math.abs(actual - wanted) < 1e-6 : actual === wanted;
  if (!ok) {
    console.error(`${what}: got ${JSON.stringify(actual)}, want ${JSON.stringify(wanted)}`);
    failures++;
  }
}

check("isFIT", decoder.isFIT(), true);
check("checkIntegrity", decoder.checkIntegrity(), true);
const { messages, errors } = decoder.read();
check("decode errors", errors.length, 0);

const fileId = messages.fileIdMesgs?.[0] ?? {};
check("file_id type", fileId.type, "activity");
check("file_id manufacturer", fileId.manufacturer, "development");

const records = messages.recordMesgs ?? [];
check("records", records.length, expected.records);
check("first record power", records[0]?.power, expected.firstPower);
if (expected.lastLat !== undefined)
  check("last record latitude (semicircles)", records.at(-1)?.positionLat, expected.lastLat);

const laps = messages.lapMesgs ?? [];
check("laps", laps.length, expected.laps);
const lapTimer = laps.reduce((sum, lap) => sum + lap.totalTimerTime, 0);
check("lap timer total", lapTimer, expected.timerSeconds);

const sessions = messages.sessionMesgs ?? [];
check("sessions", sessions.length, 1);
const session = sessions[0] ?? {};
check("session sport", session.sport, "cycling");
check("session sub_sport", session.subSport, "virtualActivity");
check("session num_laps", session.numLaps, expected.laps);
check("session timer", session.totalTimerTime, expected.timerSeconds);
check("session distance", session.totalDistance, expected.distanceMeters);

const activities = messages.activityMesgs ?? [];
check("activities", activities.length, 1);
check("activity num_sessions", activities[0]?.numSessions, 1);
check("activity timer", activities[0]?.totalTimerTime, expected.timerSeconds);

if (failures) process.exit(1);
console.log(`ok: ${records.length} records, ${laps.length} laps`);
