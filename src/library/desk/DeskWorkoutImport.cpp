#include "library/desk/DeskWorkoutImport.h"

#include "foundation/StringTable.h"
#include "training/WorkoutRepositoryError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tarvik {

namespace {

std::string failed(const std::string& description)
{
    return localizedText("Import failed: %@", description);
}

} // namespace

DeskWorkoutImport::DeskWorkoutImport(const DeskImportChoice& choice, const LocalImportedWorkoutsRepository& repository,
                                     int riderFTP, Date now)
{
    if (choice.failure) {
        error = failed(*choice.failure);
        return;
    }
    if (!choice.file) {
        error = failed(WorkoutRepositoryError::unsupportedFile(localizedTextWithComment(
                           "no file was selected", "Completes 'The workout could not be imported: …'"))
                           .description());
        return;
    }
    const std::string filename = choice.file->filename().string();
    std::ifstream in(*choice.file, std::ios::binary);
    std::vector<std::uint8_t> data;
    if (in)
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        const int code = errno;
        error = failed(localizedText("The file “%@” could not be read (%@).", filename,
                                     std::string(code ? std::strerror(code) : "unknown error")));
        return;
    }
    try {
        WorkoutImportResult result = repository.add(filename, data, riderFTP, now);
        note = result.note();
        workout = std::move(result.workout);
    } catch (const Error& e) {
        error = failed(e.description());
    } catch (const std::exception& e) {
        error = failed(e.what());
    }
}

} // namespace tarvik
