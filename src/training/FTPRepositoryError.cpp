/*
 * Turns each kind into a sentence for the rider; a value outside the enumeration gives an empty
 * text.
 */
#include "training/FTPRepositoryError.h"

namespace tarvik {

std::string FTPRepositoryError::description() const
{
    switch (kind) {
    case Kind::invalidWatts: return "FTP must be a positive whole number.";
    case Kind::corruptHistory: return "The saved FTP history is not valid.";
    }
    return {};
}

} // namespace tarvik
