/*
 * Builds the two kinds of repository error through named factories and turns kind and text into a
 * readable message.
 */
#include "training/WorkoutRepositoryError.h"

#include "foundation/StringTable.h"

namespace tarvik {

WorkoutRepositoryError WorkoutRepositoryError::unreadableStore(std::string storeName)
{
    return {Kind::unreadableStore, std::move(storeName)};
}

WorkoutRepositoryError WorkoutRepositoryError::unsupportedFile(std::string reason)
{
    return {Kind::unsupportedFile, std::move(reason)};
}

std::string WorkoutRepositoryError::description() const
{
    switch (kind) {
    case Kind::unreadableStore:
        return localizedText("Your saved " + text + " could not be read.");
    case Kind::unsupportedFile:
        // The reason is appended outside localizedText, so only the fixed lead-in passes through
        // it.
        return localizedText("The workout could not be imported: ") + text;
    }
    return text;
}

} // namespace tarvik
