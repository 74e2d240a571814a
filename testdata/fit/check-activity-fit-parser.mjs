// Decodes a FIT activity file written by the ride export with fit-file-parser, a decoder written
// apart from the Garmin SDK, with its CRC checks on, and checks it against the facts the export
// test wrote beside it (check-common.mjs).
//
//   node check-activity-fit-parser.mjs <file.fit> <expected.json>

import FitParser from "fit-file-parser";
import { expectFacts, finish, readArguments } from "./check-common.mjs";

const { fit, expected } = readArguments("check-activity-fit-parser.mjs");

// Raw units (metres, seconds); `force: false` fails on a bad CRC or a malformed message instead
// of skipping it.
const parser = new FitParser({ force: false, mode: "list", lengthUnit: "m", speedUnit: "m/s", elapsedRecordField: false });
let data;
try {
  data = await parser.parseAsync(fit);
} catch (error) {
  console.error(`decode failed: ${error?.message ?? error}`);
  process.exit(1);
}

const fileId = data.file_ids?.[0] ?? data.file_id ?? {};
const records = data.records ?? [];
const laps = data.laps ?? [];
const sessions = data.sessions ?? [];
const session = sessions[0] ?? {};
const activity = data.activity ?? {};
// The parser gives degrees; the export writes semicircles.
const lastLat = records.at(-1)?.position_lat;

const facts = {
  fileType: fileId.type,
  manufacturer: fileId.manufacturer,
  records: records.length,
  firstPower: records[0]?.power,
  lastLatSemicircles: lastLat === undefined ? undefined : Math.round((lastLat * 2 ** 31) / 180),
  laps: laps.length,
  lapTimer: laps.reduce((sum, lap) => sum + lap.total_timer_time, 0),
  sessions: sessions.length,
  sport: session.sport,
  sessionLaps: session.num_laps,
  sessionTimer: session.total_timer_time,
  sessionDistance: session.total_distance,
  activitySessions: activity.num_sessions,
  activityTimer: activity.total_timer_time,
};
expectFacts(facts, expected);
finish(facts);
