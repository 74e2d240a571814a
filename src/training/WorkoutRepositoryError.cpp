#include "training/WorkoutRepositoryError.h"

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
        return "Your saved " + text + " could not be read.";
    case Kind::unsupportedFile:
        return "The workout could not be imported: " + text;
    }
    return text;
}

} // namespace tarvik
