#pragma once

#include "foundation/Error.h"
#include "training/Workout.h"
#include "training/ZWOCodec.h"

#include <cstdio>
#include <cstdlib>

namespace tarvik::fuzz {

// Stops the run loudly: a reader broke a promise it makes for every input.
[[noreturn]] inline void broken(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// A workout that a reader accepted and that validates must write ZWO text that reads back; the
// workout read back is `workout` itself when `exact` (it came from ZWO), and is stable under a
// further write and read in any case.
inline void checkRoundTrip(const Workout& workout, bool exact)
{
    try {
        workout.validate();
    } catch (const Error&) {
        // fallback: a refused input is an answer here, not a fault.
        return;
    }
    const std::string text = ZWOCodec::encode(workout);
    if (text.empty()) broken("a valid workout encoded as the empty text");
    // Past the reader's size limit a read-back fails by design (the writer indents and can only
    // lengthen numbers by a leading zero); fuzz inputs stay far below it.
    if (text.size() > ZWOCodec::maximumTextBytes) return;
    Workout back;
    try {
        back = ZWOCodec::parse(text);
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n%s\n", error.description().c_str(), text.c_str());
        broken("written ZWO did not read back");
    }
    if (exact && back != workout) broken("ZWO round trip changed the workout");
    if (ZWOCodec::parse(ZWOCodec::encode(back)) != back) broken("ZWO read-back is not stable");
}

} // namespace tarvik::fuzz
