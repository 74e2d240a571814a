/*
 * Turns a rider space failure into a readable message, with the path and the system's reason when
 * a removal failed.
 */
#include "app/RiderSpaceError.h"

namespace tarvik {

std::string RiderSpaceError::description() const
{
    switch (errorKind) {
    case Kind::unusableRiderID:
        return "This rider's id cannot name a storage space on this computer.";
    case Kind::removalFailed:
        return "Could not remove " + filePath.string() + ": " + code.message();
    }
    return {};
}

} // namespace tarvik
