/*
 * Runs one import entirely in the constructor, so the finished object is the result. The chooser's
 * answer is checked first, then the file is read and handed to the repository. Each path that
 * fails ends in `failed`, which puts the same prefix before the reason.
 */
#include "library/desk/DeskWorkoutImport.h"

#include "foundation/StringTable.h"
#include "training/WorkoutFileImport.h"
#include "training/WorkoutRepositoryError.h"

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
    // Checked before the file, so the chooser's own failure wins if both are set.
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
    try {
        // Only a regular file, never a pipe or a device that could hold the window, and no
        // larger than the importer reads.
        const std::vector<std::uint8_t> data = WorkoutFileImport::readFile(*choice.file);
        WorkoutImportResult result = repository.add(filename, data, riderFTP, now);
        // The note is asked for while the result is still whole; the next line moves the workout
        // out of it.
        note = result.note();
        workout = std::move(result.workout);
    } catch (const Error& e) {
        error = failed(e.description());
    } catch (const std::exception& e) {
        error = failed(e.what());
    }
}

} // namespace tarvik
