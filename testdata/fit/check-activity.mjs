// Decodes a FIT activity file written by the ride export with the Garmin FIT SDK and checks it
// against the facts the export test wrote beside it (check-common.mjs).
//
//   node check-activity.mjs <file.fit> <expected.json>

import { Decoder, Stream } from "@garmin/fitsdk";
import { check, expectFacts, finish, readArguments } from "./check-common.mjs";

const { fit, expected } = readArguments("check-activity.mjs");
const decoder = new Decoder(Stream.fromBuffer(fit));

check("isFIT", decoder.isFIT(), true);
check("checkIntegrity", decoder.checkIntegrity(), true);
const { messages, errors } = decoder.read();
check("decode errors", errors.length, 0);

const fileId = messages.fileIdMesgs?.[0] ?? {};
const records = messages.recordMesgs ?? [];
const laps = messages.lapMesgs ?? [];
const sessions = messages.sessionMesgs ?? [];
const session = sessions[0] ?? {};
const activities = messages.activityMesgs ?? [];
check("session sub_sport", session.subSport, "virtualActivity");
check("activities", activities.length, 1);

const facts = {
  fileType: fileId.type,
  manufacturer: fileId.manufacturer,
  records: records.length,
  firstPower: records[0]?.power,
  lastLatSemicircles: records.at(-1)?.positionLat,
  laps: laps.length,
  lapTimer: laps.reduce((sum, lap) => sum + lap.totalTimerTime, 0),
  sessions: sessions.length,
  sport: session.sport,
  sessionLaps: session.numLaps,
  sessionTimer: session.totalTimerTime,
  sessionDistance: session.totalDistance,
  activitySessions: activities[0]?.numSessions,
  activityTimer: activities[0]?.totalTimerTime,
};
expectFacts(facts, expected);
finish(facts);
