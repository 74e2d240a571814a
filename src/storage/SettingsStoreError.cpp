/*
 * Turns a settings failure into one sentence for display, chosen by its kind and extended by the
 * reason when there is one.
 */
#include "storage/SettingsStoreError.h"

namespace tarvik {

std::string SettingsStoreError::description() const
{
    std::string text;
    switch (errorKind) {
    case Kind::invalidSuiteName:
        text = "The settings name is not a valid file name";
        break;
    case Kind::unavailable:
        text = "Settings could not be opened";
        break;
    case Kind::readFailed:
        text = "Settings could not be read";
        break;
    case Kind::writeFailed:
        text = "Settings could not be saved";
        break;
    case Kind::removeFailed:
        text = "Settings could not be removed";
        break;
    }
    // With writeFailed and the reason "disk full" this gives "Settings could not be saved: disk
    // full."; an empty reason leaves out the colon.
    if (!reason.empty())
        text += ": " + reason;
    return text + ".";
}

} // namespace tarvik
