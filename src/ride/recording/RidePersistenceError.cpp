/*
 * Builds the message from a lead-in chosen by kind plus the stored text; an invalid recording gets
 * a fixed sentence without it.
 */
#include "ride/recording/RidePersistenceError.h"

namespace tarvik {

std::string RidePersistenceError::description() const
{
    switch (errorKind) {
    case Kind::database: return "Could not update ride history: " + text;
    case Kind::file: return "Could not write ride data: " + text;
    case Kind::read: return "Could not read ride data: " + text;
    case Kind::invalidRecording: break;
    }
    return "The recorded ride data is missing or invalid.";
}

} // namespace tarvik
