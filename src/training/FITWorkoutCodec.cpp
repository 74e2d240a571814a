/*
 * Turns the bytes of a FIT workout file into a Workout in two passes. parse checks header, length
 * and checksum, then readRecords walks the records once, keeping the current definition of each
 * local type and collecting file type, name and raw steps. Apart from the step limit, the steps
 * are not judged in that walk. parse then takes them in file order and builds a growing list of
 * blocks, where a repeat step folds the tail of the list into one block. Each refusal is an
 * exception, so a partial workout is never returned.
 */
#include "training/FITWorkoutCodec.h"

#include "training/FitCrc.h"
#include "training/UnicodeText.h"
#include "training/WorkoutFileError.h"
#include "training/WorkoutFileImport.h"
#include "training/WorkoutValidationError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace tarvik::FITWorkoutCodec {

namespace {

constexpr const char* notFIT = "This is not a FIT file.";
constexpr const char* damaged = "This .fit file is damaged or incomplete.";

constexpr std::uint16_t messageFileId = 0;
constexpr std::uint16_t messageWorkout = 26;
constexpr std::uint16_t messageWorkoutStep = 27;

constexpr std::uint32_t fileActivity = 4;
constexpr std::uint32_t fileWorkout = 5;

constexpr std::uint32_t durationTime = 0;
// For this type the step's duration value is the index of the first step to repeat and its target
// value the number of rounds.
constexpr std::uint32_t durationRepeatUntilStepsComplete = 6;

constexpr std::size_t maximumCueCharacters = 500;

using Bytes = std::span<const std::uint8_t>;

// The caller must make sure that four bytes exist from `at` on. Each byte is widened before the
// shift, because it would otherwise be promoted to int, and 0x80 or more shifted by 24 reaches the
// sign bit.
std::uint32_t littleEndian32(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// An unsigned integer of 1, 2 or 4 bytes; other sizes and the all-ones (invalid) value give none.
std::optional<std::uint32_t> unsignedValue(Bytes bytes, bool bigEndian)
{
    if (bytes.size() != 1 && bytes.size() != 2 && bytes.size() != 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Big-endian bytes are taken front to back, little-endian ones back to front, so the most
        // significant byte comes first either way: 10 27 read as little-endian gives 0x27, then
        // 0x2710, which is 10000.
        const std::uint8_t b = bigEndian ? bytes[i] : bytes[bytes.size() - 1 - i];
        value = (value << 8) | b;
    }
    // Four bytes get their own constant because shifting a 32-bit 1 by 32 is undefined. For the
    // other sizes the formula gives 0xFF and 0xFFFF.
    const std::uint32_t invalid = bytes.size() == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes.size())) - 1;
    if (value == invalid) return std::nullopt;
    return value;
}

std::optional<std::string> textValue(Bytes bytes)
{
    // The text ends at the first zero byte, or at the end of the field when there is none.
    const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t {0});
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()),
                               static_cast<std::size_t>(zero - bytes.begin()));
    const std::string decoded = decodeUtf8Lossy(raw);
    const std::string_view trimmed = trimWhitespaceAndNewlines(decoded);
    // Blank text counts as absent, which lets a step fall back from its notes to its name.
    // `trimmed` is a view into the local `decoded`, so it has to be copied on return.
    if (trimmed.empty()) return std::nullopt;
    return std::string(trimmed);
}

// The bytes of the fields one message uses; a field number that occurs twice keeps the later
// bytes.
class FieldBytes {
public:
    // Stores a view, not a copy: the spans point into the caller's file data, and readRecords uses
    // a new object for each data record.
    void set(std::uint8_t number, Bytes bytes)
    {
        for (auto& [n, b] : entries) {
            if (n == number) {
                b = bytes;
                return;
            }
        }
        entries.emplace_back(number, bytes);
    }

    std::optional<Bytes> get(std::uint8_t number) const
    {
        for (const auto& [n, b] : entries) {
            if (n == number) return b;
        }
        return std::nullopt;
    }

private:
    std::vector<std::pair<std::uint8_t, Bytes>> entries;
};

// Decides what is kept, not what is read past: readRecords moves over each field by its size
// whatever this returns. A new field must be let through here as well as read in the switch there,
// or it will look absent.
bool wantedField(std::uint16_t global, std::uint8_t number)
{
    switch (global) {
    case messageFileId: return number == 0;
    case messageWorkout: return number == 8;
    case messageWorkoutStep: return number <= 6 || number == 8 || number == 254;
    default: return false;
    }
}

// File type and name are overwritten by each later message, even with nothing, while steps add up.
struct FileContent {
    std::optional<std::uint32_t> fileType;
    std::optional<std::string> workoutName;
    std::vector<Step> steps;
};

FileContent readRecords(Bytes data, std::size_t start, std::size_t end)
{
    FileContent content;
    // A local type takes at most four bits of the record header, hence 16 slots.
    std::array<std::optional<Definition>, 16> definitions;
    std::size_t pos = start;
    // pos never passes end, which keeps the unsigned `end - pos` in the checks below from wrapping
    // around. Keep a check before each new read.
    while (pos < end) {
        const std::uint8_t header = data[pos++];
        // Bit 0x40 marks a definition only when 0x80 is clear. In a compressed header it belongs
        // to the local type: 0xE7 is data for local type 3.
        if ((header & 0x80) == 0 && (header & 0x40) != 0) {
            // Definition: reserved, architecture, global number, field count, then the triples.
            if (end - pos < 5) throw WorkoutFileError(damaged);
            Definition definition;
            definition.bigEndian = data[pos + 1] == 1;
            definition.global = definition.bigEndian
                                    ? static_cast<std::uint16_t>((data[pos + 2] << 8) | data[pos + 3])
                                    : static_cast<std::uint16_t>(data[pos + 2] | (data[pos + 3] << 8));
            const std::size_t fieldCount = data[pos + 4];
            pos += 5;
            if (end - pos < fieldCount * 3) throw WorkoutFileError(damaged);
            definition.fields.reserve(fieldCount);
            for (std::size_t i = 0; i < fieldCount; ++i, pos += 3) {
                // The third byte of the triple is passed over; values are read by their size
                // alone.
                definition.fields.push_back({data[pos], data[pos + 1]});
            }
            if ((header & 0x20) != 0) {
                if (end - pos < 1) throw WorkoutFileError(damaged);
                const std::size_t developerCount = data[pos++];
                if (end - pos < developerCount * 3) throw WorkoutFileError(damaged);
                // Only the sum of the developer field sizes is kept, so that a data record can
                // skip them all in one step.
                for (std::size_t i = 0; i < developerCount; ++i, pos += 3) definition.developerBytes += data[pos + 1];
            }
            // Replaces an earlier definition of the same local type; the data records that follow
            // use the new layout.
            definitions[header & 0x0F] = std::move(definition);
            continue;
        }

        // Data record; a compressed time stamp header carries its local type in bits 5 and 6.
        const std::size_t local = (header & 0x80) != 0 ? (header >> 5) & 0x03 : header & 0x0F;
        if (!definitions[local]) throw WorkoutFileError(damaged);
        const Definition& definition = *definitions[local];
        FieldBytes fields;
        for (const Field& field : definition.fields) {
            const auto size = static_cast<std::size_t>(field.size);
            if (end - pos < size) throw WorkoutFileError(damaged);
            // The size check above comes first for unwanted fields too, so a cut record is refused
            // whichever field it breaks in.
            if (wantedField(definition.global, field.number)) fields.set(field.number, data.subspan(pos, size));
            pos += size;
        }
        const auto developerBytes = static_cast<std::size_t>(definition.developerBytes);
        if (end - pos < developerBytes) throw WorkoutFileError(damaged);
        pos += developerBytes;

        const auto number = [&](std::uint8_t n) -> std::optional<std::uint32_t> {
            const auto bytes = fields.get(n);
            return bytes ? unsignedValue(*bytes, definition.bigEndian) : std::nullopt;
        };
        const auto text = [&](std::uint8_t n) -> std::optional<std::string> {
            const auto bytes = fields.get(n);
            return bytes ? textValue(*bytes) : std::nullopt;
        };
        switch (definition.global) {
        case messageFileId:
            content.fileType = number(0);
            break;
        case messageWorkout:
            content.workoutName = text(8);
            break;
        case messageWorkoutStep: {
            // Checked before the step is added: the 4096th is accepted, the 4097th throws.
            if (content.steps.size() >= maximumSteps) throw WorkoutValidationError();
            Step step;
            const auto messageIndex = number(254);
            // The upper four bits of a 16-bit message index are dropped. Without a usable index
            // the position counts, so with three steps already read the step gets 3.
            step.index = messageIndex ? static_cast<int>(*messageIndex & 0x0FFF) : static_cast<int>(content.steps.size());
            step.name = text(0);
            step.durationType = number(1);
            step.durationValue = number(2);
            step.targetType = number(3);
            step.targetValue = number(4);
            step.low = number(5);
            step.high = number(6);
            step.notes = text(8);
            content.steps.push_back(std::move(step));
            break;
        }
        default:
            break;
        }
    }
    return content;
}

std::string stepMessage(std::size_t n, std::string_view rest)
{
    return "Step " + std::to_string(n) + " of this .fit workout " + std::string(rest);
}

// Cuts long fractions and binary noise, so that targets meant to be equal compare equal: 100 W at
// an FTP of 300 gives 0.3333.
double fourDecimals(double value)
{
    return std::round(value * 10000.0) / 10000.0;
}

// `index` is what repeat steps search for. A repeated block is stored under the index its repeat
// starts from, so a later repeat can take it in again.
struct Entry {
    std::int64_t index;
    WorkoutBlock block;
};

} // namespace

Result parse(std::span<const std::uint8_t> data, const std::string& name, std::optional<int> riderFTP)
{
    // 14 is a 12-byte header plus the 2-byte checksum, and it covers the fixed header positions
    // read below.
    if (data.size() < 14) throw WorkoutFileError(notFIT);
    const std::size_t headerSize = data[0];
    if ((headerSize != 12 && headerSize != 14) || data[8] != '.' || data[9] != 'F' || data[10] != 'I' ||
        data[11] != 'T') {
        throw WorkoutFileError(notFIT);
    }
    // Computed in 64 bits, so a data size near 0xFFFFFFFF can't wrap around and pass the length
    // check below.
    const std::uint64_t end = headerSize + static_cast<std::uint64_t>(littleEndian32(data, 4));
    if (data.size() < end + 2) throw WorkoutFileError(damaged);
    const auto crc = static_cast<std::uint16_t>(data[end] | (data[end + 1] << 8));
    // The checksum covers header and records, but not its own two bytes.
    if (fitCRC(data.first(end)) != crc) throw WorkoutFileError(damaged);

    const FileContent content = readRecords(data, headerSize, end);

    // An absent type equals neither constant, so it passes here and gets the general message
    // below.
    if (content.fileType == fileActivity) {
        throw WorkoutFileError("This .fit file is a recorded ride, not a structured workout.");
    }
    if (content.fileType != fileWorkout) throw WorkoutFileError("This .fit file is not a structured workout.");
    if (content.steps.empty()) throw WorkoutFileError("This .fit workout has no steps.");

    const auto isPowerTarget = [](const std::optional<std::uint32_t>& type) {
        return type && std::find(powerTargets.begin(), powerTargets.end(), *type) != powerTargets.end();
    };

    std::optional<int> assumedFTP;
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < content.steps.size(); ++i) {
        const Step& step = content.steps[i];
        const std::size_t n = i + 1;
        const std::string untimed =
            stepMessage(n, "ends on distance, heart rate or a lap press. Only timed steps can be imported.");
        if (!step.durationType) throw WorkoutFileError(untimed);

        // A repeat takes the entries from the first one with an index of at least `first` up to
        // the end. With entries 0, 1 and 3, a repeat from 1 leaves 0 and turns 1 and 3 into one
        // block, stored under index 1.
        if (*step.durationType == durationRepeatUntilStepsComplete) {
            const std::string badRepeat = stepMessage(n, "repeats steps that aren't in the file.");
            if (!step.durationValue || !step.targetValue || *step.targetValue < 1 || *step.targetValue > 1000) {
                throw WorkoutFileError(badRepeat);
            }
            // 64 bits hold the unsigned field value without a change of sign. Step indices stay
            // below 4096, so a larger start finds nothing and is refused.
            const auto first = static_cast<std::int64_t>(*step.durationValue);
            const auto from = std::find_if(entries.begin(), entries.end(),
                                           [&](const Entry& entry) { return entry.index >= first; });
            if (from == entries.end()) throw WorkoutFileError(badRepeat);
            std::vector<WorkoutBlock> repeatedBlocks;
            repeatedBlocks.reserve(static_cast<std::size_t>(entries.end() - from));
            for (auto it = from; it != entries.end(); ++it) repeatedBlocks.push_back(std::move(it->block));
            // The blocks were moved out above, so this must come after that loop. It also
            // invalidates `from`.
            entries.erase(from, entries.end());
            entries.push_back({first, WorkoutBlock::repeated(static_cast<int>(*step.targetValue),
                                                             std::move(repeatedBlocks))});
            continue;
        }

        if (*step.durationType != durationTime || !step.durationValue || *step.durationValue < 1000) {
            throw WorkoutFileError(untimed);
        }
        // At least 1000 ms got here, so the result is never 0. Halves round up: 90500 ms gives 91
        // s.
        const double duration = std::round(*step.durationValue / 1000.0);
        std::vector<WorkoutCue> cues;
        // Notes win over the name. The cue sits at the start of the step.
        if (const auto& text = step.notes ? step.notes : step.name) {
            cues.push_back({0.0, prefixCharacters(*text, maximumCueCharacters)});
        }

        // A target value other than 0 is a zone number and takes precedence over low and high;
        // with 0 or no value the bounds decide.
        if (isPowerTarget(step.targetType) && step.targetValue && *step.targetValue != 0) {
            const std::uint32_t zone = *step.targetValue;
            if (zone > zoneTargets.size()) throw WorkoutFileError(stepMessage(n, "targets an unknown power zone."));
            entries.push_back({step.index, WorkoutBlock::steady(duration, zoneTargets[zone - 1], std::nullopt,
                                                                std::move(cues))});
        } else if (isPowerTarget(step.targetType)) {
            std::vector<double> fractions;
            for (const auto& value : {step.low, step.high}) {
                if (!value) continue;
                // Up to 1000 the value is a percentage of FTP, above it watts plus 1000: 1210 at
                // an FTP of 200 is 210 W, so 1.05. Each bound is judged by itself, so one may be
                // watts and the other percent.
                if (*value > 1000) {
                    if (!riderFTP || *riderFTP <= 0) throw WorkoutFileError(std::string(WorkoutFileImport::missingFTP));
                    fractions.push_back(fourDecimals((static_cast<double>(*value) - 1000.0) / *riderFTP));
                    // Set only here, so it stays empty for percentages and zones even when the
                    // caller passed an FTP.
                    assumedFTP = riderFTP;
                } else {
                    fractions.push_back(static_cast<double>(*value) / 100.0);
                }
            }
            if (fractions.empty()) {
                entries.push_back({step.index, WorkoutBlock::freeRide(duration, std::move(cues))});
            } else {
                double sum = 0.0;
                for (const double f : fractions) sum += f;
                // A single bound is its own mean; 1.05 and 1.15 give 1.1.
                const double mean = fourDecimals(sum / static_cast<double>(fractions.size()));
                entries.push_back({step.index, WorkoutBlock::steady(duration, mean, std::nullopt, std::move(cues))});
            }
        } else {
            // Any other target, or none, keeps the step's time and cue but drops the target.
            entries.push_back({step.index, WorkoutBlock::freeRide(duration, std::move(cues))});
        }
    }

    Result result;
    result.workout.name = content.workoutName.value_or(name);
    result.workout.blocks.reserve(entries.size());
    for (auto& entry : entries) result.workout.blocks.push_back(std::move(entry.block));
    result.assumedFTP = assumedFTP;
    return result;
}

} // namespace tarvik::FITWorkoutCodec
