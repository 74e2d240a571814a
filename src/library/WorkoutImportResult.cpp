/*
 * Words the notice shown after an import whose watts needed an assumed FTP.
 */
#include "library/WorkoutImportResult.h"

#include "foundation/StringTable.h"

namespace tarvik {

std::optional<std::string> WorkoutImportResult::note() const
{
    if (!assumedFTP)
        return std::nullopt;
    // The FTP is widened to long long to match `%lld`.
    return localizedText("\u201C%@\u201D sets watts without an FTP, so they were converted at your FTP of %lld W.",
                         workout.workout.name, static_cast<long long>(*assumedFTP));
}

} // namespace tarvik
