/*
 * Proposes a file name and writes the ride as a FIT file, encoding everything in memory before the
 * target file is touched. Failures come back as text to show.
 */
#include "ride/page/RideFITExport.h"

#include "foundation/Error.h"
#include "ride/courses/AtomicFile.h"
#include "ride/recording/FITExportError.h"
#include "ride/recording/FITExporter.h"

namespace tarvik {

std::string RideFITExport::proposedName(const RideSummary& summary)
{
    return FITExporter::sanitizedName(summary.name) + ".fit";
}

std::optional<std::string> RideFITExport::write(const std::vector<RideRecord>& records, const RideSummary& summary,
                                                const std::filesystem::path& file)
{
    const auto bytes = FITExporter::encode(records, summary.distanceKM);
    // No bytes means there was nothing to encode, so a file already there stays as it is.
    if (!bytes)
        return FITExportError::noSamples().description();
    // Both handlers lead to the same writeFailed text, differing just in where the reason comes
    // from.
    try {
        AtomicFile::write(file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } catch (const Error& e) {
        return FITExportError::writeFailed(e.description()).description();
    } catch (const std::exception& e) {
        return FITExportError::writeFailed(e.what()).description();
    }
    return std::nullopt;
}

} // namespace tarvik
