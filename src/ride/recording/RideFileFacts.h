#pragma once

#include "devices/RideDevice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// What a ride file says about its ride beside the seconds: all its history row needs that the
// records cannot give, so a history rebuilt from the ride files holds each ride as it was (its
// name, whether it was a simulation, its course, workout and FTP, from which its TSS follows, the
// devices its upload names, and whether it still waits for the rider's review or was given up).
// Kept in the file's facts slots; files of earlier versions have none.
struct RideFileFacts {
    // The FTP range the app rides at.
    static constexpr int minFTP = 20;
    static constexpr int maxFTP = 700;
    // More devices than a ride ever links (its slot holds far fewer).
    static constexpr std::size_t maxDevices = 64;

    std::string name;
    bool isSimulation = false;
    int ftp = 0;
    std::optional<std::string> routeID;
    std::optional<std::string> workoutID;
    bool pendingReview = true;
    bool interrupted = false;
    std::optional<std::vector<RideDevice>> devices;

    // The compact JSON kept in a slot, at most `maxBytes`: when it is longer the devices go from
    // the last, then the name is cut at a character.
    static std::string encode(const RideFileFacts& facts, std::size_t maxBytes);
    // None for text that is not such a record.
    static std::optional<RideFileFacts> decode(std::string_view text);

    // Leaves out each field the app itself would never have written (an FTP outside its range, a
    // name with control, line-breaking or direction-changing characters or nothing visible, a course id that is no
    // plain name, a workout id that is not one line of printable text, a device list longer than
    // maxDevices or with a device text that is not one short printable line): the field goes back
    // to "not known". Answers whether anything was left out.
    bool leaveOutWhatTheAppWouldNotWrite();

    // A name as the workout editor gives one: one line of valid UTF-8, not empty, with no
    // control characters (C0, DEL, C1), no line or paragraph separator and no bidirectional
    // formatting character, and with a character that shows (not only blanks, format characters,
    // fillers, variation selectors, tags, the braille blank, the object replacement character,
    // marks, or characters of private use or not assigned).
    static bool isPlainName(std::string_view name);
    // A character a plain name never holds: a control character, or one that breaks a line or
    // turns the direction of the text after it.
    static bool breaksALine(char32_t c);
    // A course id as the app's courses have: 1 to 128 of A-Z, a-z, 0-9, "-", "_", ".", not
    // beginning with ".".
    static bool isPlainCourseID(std::string_view id);

    bool operator==(const RideFileFacts&) const = default;
};

} // namespace tarvik
