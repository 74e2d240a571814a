// What both FIT activity checks hold a decoded file to: the facts the export test wrote beside
// it. Each check maps its decoder's output onto `facts` and calls expectFacts.
//
// expected.json: { records, laps, timerSeconds, distanceMeters, firstPower, lastLat }.

import { readFileSync } from "node:fs";

let failures = 0;

export function check(what, actual, wanted) {
  const ok = typeof wanted === "number" ? Math.abs(actual - wanted) < 1e-6 : actual === wanted;
  if (!ok) {
    console.error(`${what}: got ${JSON.stringify(actual)}, want ${JSON.stringify(wanted)}`);
    failures++;
  }
}

// The FIT file and the expected facts named on the command line.
export function readArguments(script) {
  const [fitPath, expectedPath] = process.argv.slice(2);
  if (!fitPath || !expectedPath) {
    console.error(`usage: node ${script} <file.fit> <expected.json>`);
    process.exit(2);
  }
  return { fit: readFileSync(fitPath), expected: JSON.parse(readFileSync(expectedPath, "utf8")) };
}

export function expectFacts(facts, expected) {
  check("file_id type", facts.fileType, "activity");
  check("file_id manufacturer", facts.manufacturer, "development");
  check("records", facts.records, expected.records);
  check("first record power", facts.firstPower, expected.firstPower);
  if (expected.lastLat !== undefined)
    check("last record latitude (semicircles)", facts.lastLatSemicircles, expected.lastLat);
  check("laps", facts.laps, expected.laps);
  check("lap timer total", facts.lapTimer, expected.timerSeconds);
  check("sessions", facts.sessions, 1);
  check("session sport", facts.sport, "cycling");
  check("session num_laps", facts.sessionLaps, expected.laps);
  check("session timer", facts.sessionTimer, expected.timerSeconds);
  check("session distance", facts.sessionDistance, expected.distanceMeters);
  check("activity num_sessions", facts.activitySessions, 1);
  check("activity timer", facts.activityTimer, expected.timerSeconds);
}

// Exits non-zero after any failed check.
export function finish(facts) {
  if (failures) process.exit(1);
  console.log(`ok: ${facts.records} records, ${facts.laps} laps`);
}
