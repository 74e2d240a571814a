#include "ride/recording/RideRecorder.h"

#include "ride/recording/RideFileSystemError.h"
#include "ride/recording/RidePersistenceError.h"

#include <filesystem>
#include <system_error>

// Where a ride's file may be and how it goes: only a regular .dat file inside the rider's own
// ride folder, never through a link, is taken for one.
namespace tarvik {

bool RideRecorder::isRideFileIn(const std::filesystem::path& rideFolder, const std::filesystem::path& file)
{
    if (file.extension() != ".dat" || !file.has_filename())
        return false;
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (status.type() != std::filesystem::file_type::not_found && (error || status.type() != std::filesystem::file_type::regular))
        return false;
    const auto parent = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error).parent_path(), error);
    if (error)
        return false;
    const auto own = std::filesystem::weakly_canonical(std::filesystem::absolute(rideFolder, error), error);
    return !error && !own.empty() && parent == own;
}

void RideRecorder::removeRideFile(const std::filesystem::path& rideFolder, const std::filesystem::path& file)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return;
    if (error)
        throw RideFileSystemError(error);
    if (!isRideFileIn(rideFolder, file))
        throw RidePersistenceError::invalidRecording();
    if (!std::filesystem::remove(file, error) && error)
        throw RideFileSystemError(error);
}

} // namespace tarvik
