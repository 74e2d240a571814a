// Generates the FIT workout files that the workout reader tests use.
//
//   cd testdata/fit && npm install && node make-fixtures.mjs
//
// The .fit files are committed, so a build never needs node. Most files come from the SDK's
// Encoder; the two layouts it never writes (big-endian definitions, the 12-byte header) are put
// together by hand below and checked with the SDK's own Decoder and checkIntegrity, so the hand
// layout is known to be one that other FIT readers accept.

import { writeFileSync } from "node:fs";
import { CrcCalculator, Decoder, Encoder, Profile, Stream } from "@garmin/fitsdk";

const FILE_WORKOUT = 5;
const FILE_ACTIVITY = 4;
const DURATION_TIME = 0;
const DURATION_REPEAT_UNTIL_STEPS_CMPLT = 6;
const TARGET_HEART_RATE = 1;
const TARGET_OPEN = 2;
const TARGET_POWER = 4;
const TARGET_POWER_3S = 7;

const created = new Date(Date.UTC(2024, 0, 15, 8, 0, 0));

function encode(fileType, workoutName, steps, extra = []) {
    const encoder = new Encoder();
    encoder.onMesg(Profile.MesgNum.FILE_ID, {
        type: fileType,
        manufacturer: "development",
        product: 1,
        serialNumber: 1234,
        timeCreated: created,
    });
    if (workoutName !== undefined || steps.length > 0) {
        const workout = { sport: "cycling", numValidSteps: steps.length };
        if (workoutName !== undefined) workout.wktName = workoutName;
        encoder.onMesg(Profile.MesgNum.WORKOUT, workout);
    }
    steps.forEach((step, index) => {
        encoder.onMesg(Profile.MesgNum.WORKOUT_STEP, { messageIndex: index, ...step });
    });
    for (const [mesgNum, mesg] of extra) encoder.onMesg(mesgNum, mesg);
    return encoder.close();
}

function timed(ms, more) {
    return { durationType: DURATION_TIME, durationValue: ms, ...more };
}

function check(name, bytes) {
    const decoder = new Decoder(Stream.fromByteArray(Array.from(bytes)));
    if (!decoder.checkIntegrity()) throw new Error(`${name}: integrity check failed`);
    const { messages, errors } = new Decoder(Stream.fromByteArray(Array.from(bytes))).read({
        convertTypesToStrings: false,
        expandSubFields: false,
    });
    if (errors.length > 0) throw new Error(`${name}: ${errors[0].message}`);
    return messages;
}

function save(name, bytes) {
    check(name, bytes);
    writeFileSync(new URL(name, import.meta.url), bytes);
    console.log(`${name}: ${bytes.length} bytes`);
}

// 600 s in power zone 2, then 300 s between 200 W and 250 W (custom values are watts + 1000).
save("zones-and-watts.fit", encode(FILE_WORKOUT, "Threshold Mix", [
    timed(600000, { wktStepName: "Settle", targetType: TARGET_POWER, targetValue: 2 }),
    timed(300000, { wktStepName: "Push", notes: "Hold steady", targetType: TARGET_POWER,
        targetValue: 0, customTargetValueLow: 1200, customTargetValueHigh: 1250 }),
]));

// Percent-of-FTP targets only, a heart-rate target, an open target, and the millisecond rounding
// edges. No workout name: the reader falls back to the name it is given.
save("percent-and-open.fit", encode(FILE_WORKOUT, undefined, [
    timed(120000, { targetType: TARGET_POWER_3S, targetValue: 0,
        customTargetValueLow: 70, customTargetValueHigh: 80 }),
    timed(60000, { targetType: TARGET_HEART_RATE, targetValue: 3 }),
    timed(1499, { targetType: TARGET_OPEN }),
    timed(1500, { targetType: TARGET_OPEN }),
]));

// On and off steps repeated five times: a repeat of two steady steps.
save("repeat.fit", encode(FILE_WORKOUT, "Over Unders", [
    timed(60000, { targetType: TARGET_POWER, targetValue: 0,
        customTargetValueLow: 105, customTargetValueHigh: 115 }),
    timed(60000, { targetType: TARGET_POWER, targetValue: 0,
        customTargetValueLow: 50, customTargetValueHigh: 60 }),
    { durationType: DURATION_REPEAT_UNTIL_STEPS_CMPLT, durationValue: 0, targetValue: 5 },
]));

// A repeat over a steady step and a free-ride step.
save("repeat-mixed.fit", encode(FILE_WORKOUT, "Mixed Repeat", [
    timed(90000, { targetType: TARGET_POWER, targetValue: 3 }),
    timed(30000, { targetType: TARGET_OPEN }),
    { durationType: DURATION_REPEAT_UNTIL_STEPS_CMPLT, durationValue: 0, targetValue: 3 },
]));

// A recorded ride: an activity file without workout steps.
save("activity.fit", encode(FILE_ACTIVITY, undefined, [], [
    [Profile.MesgNum.RECORD, { timestamp: created, power: 200, cadence: 90 }],
]));

// Hand-built files. A definition is written as the FIT protocol lays it out, in the byte order of
// its architecture byte; the header is 12 or 14 bytes.
class Writer {
    constructor() { this.bytes = []; }
    u8(v) { this.bytes.push(v & 0xff); }
    u16(v, big) { big ? this.bytes.push((v >> 8) & 0xff, v & 0xff) : this.bytes.push(v & 0xff, (v >> 8) & 0xff); }
    u32(v, big) {
        const b = [v & 0xff, (v >>> 8) & 0xff, (v >>> 16) & 0xff, (v >>> 24) & 0xff];
        this.bytes.push(...(big ? b.reverse() : b));
    }
    text(s, size) {
        const b = Array.from(new TextEncoder().encode(s));
        for (let i = 0; i < size; i++) this.u8(i < b.length ? b[i] : 0);
    }
}

const UINT8 = 0x00, ENUM = 0x00, STRING = 0x07, UINT16 = 0x84, UINT32 = 0x86;

function handBuilt({ headerSize, big }) {
    const r = new Writer();
    const define = (local, global, fields) => {
        r.u8(0x40 | local); r.u8(0); r.u8(big ? 1 : 0); r.u16(global, big); r.u8(fields.length);
        for (const [num, size, type] of fields) { r.u8(num); r.u8(size); r.u8(type); }
    };
    define(0, 0, [[0, 1, ENUM]]);
    r.u8(0); r.u8(FILE_WORKOUT);
    define(1, 26, [[8, 16, STRING]]);
    r.u8(1); r.text("Hand Built", 16);
    define(2, 27, [[254, 2, UINT16], [0, 8, STRING], [1, 1, ENUM], [2, 4, UINT32], [3, 1, ENUM],
        [4, 4, UINT32], [5, 4, UINT32], [6, 4, UINT32]]);
    const step = (index, name, ms, target, value, low, high) => {
        r.u8(2); r.u16(index, big); r.text(name, 8); r.u8(DURATION_TIME); r.u32(ms, big);
        r.u8(target); r.u32(value, big); r.u32(low, big); r.u32(high, big);
    };
    step(0, "Warm", 300000, TARGET_POWER, 1, 0xffffffff, 0xffffffff);
    step(1, "Work", 258000, TARGET_POWER, 0, 1300, 1320);
    const records = r.bytes;

    const header = new Writer();
    header.u8(headerSize); header.u8(0x20); header.u16(Profile.version.major * 1000 + Profile.version.minor, false);
    header.u32(records.length, false); header.text(".FIT", 4);
    if (headerSize === 14) header.u16(CrcCalculator.calculateCRC(new Uint8Array(header.bytes), 0, 12), false);
    const body = new Uint8Array([...header.bytes, ...records]);
    const crc = CrcCalculator.calculateCRC(body, 0, body.length);
    return new Uint8Array([...body, crc & 0xff, crc >> 8]);
}

function checkHandBuilt(name, bytes) {
    const messages = check(name, bytes);
    const steps = messages.workoutStepMesgs;
    const ok = messages.workoutMesgs[0].wktName === "Hand Built"
        && steps.length === 2
        && steps[0].messageIndex === 0 && steps[0].wktStepName === "Warm" && steps[0].targetValue === 1
        && steps[1].messageIndex === 1 && steps[1].wktStepName === "Work"
        && steps[1].durationValue === 258000
        && steps[1].customTargetValueLow === 1300 && steps[1].customTargetValueHigh === 1320;
    if (!ok) throw new Error(`${name}: decoded differently: ${JSON.stringify(steps)}`);
    save(name, bytes);
}

checkHandBuilt("big-endian.fit", handBuilt({ headerSize: 14, big: true }));
checkHandBuilt("header-12.fit", handBuilt({ headerSize: 12, big: false }));
