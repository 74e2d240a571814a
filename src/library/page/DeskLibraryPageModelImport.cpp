// The library page's import: a workout file chosen or opened, read, and the error shown where it fails.

#include "library/page/DeskLibraryPageModel.h"

#include "library/page/DeskLibraryPageValues.h"

#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "library/DeskSearchText.h"
#include "library/WorkoutFilter.h"
#include "library/desk/DeskLibraryToolbar.h"
#include "library/desk/DeskSearchHint.h"
#include "library/desk/DeskToday.h"
#include "library/desk/DeskWorkoutDelete.h"
#include "library/desk/DeskWorkoutImport.h"
#include "ride/analysis/RideFormat.h"
#include "training/QuickRide.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

// Both ways in, a chosen file and one the app was opened with, go through importChosen, which
// turns the URL into a path, runs DeskWorkoutImport and puts its outcome into importNote,
// importedID and importError before setNotices is called. An opened file also gets its sheet when
// a workout comes back. importFailed sends a failure from before any file was read through the
// same outcome type, so the two are worded alike. Without an importedWorkouts store an import ends
// early and leaves the notices as they were.
void DeskLibraryPageModel::importFile(const QUrl& file)
{
    importChosen(file);
}

void DeskLibraryPageModel::importOpenedFile(const QUrl& file)
{
    if (const auto workout = importChosen(file))
        showPreview(*workout);
}

void DeskLibraryPageModel::importFailed(const QString& reason)
{
    if (!services.importedWorkouts)
        return;
    // The reason goes in as a choice without a file: "the file chooser is not available" comes out
    // as "Import failed: the file chooser is not available".
    const DeskWorkoutImport outcome({std::nullopt, reason.toStdString()}, *services.importedWorkouts, ftp(), Date());
    importNote.reset();
    importedID.reset();
    importError = outcome.error;
    setNotices();
    if (importError)
        showImportError();
}

void DeskLibraryPageModel::showImportError()
{
    if (previewing.isOpen())
        closePreview();
    emit scrollToNotices();
}

std::optional<CatalogWorkout> DeskLibraryPageModel::importChosen(const QUrl& file)
{
    // An empty URL leaves both file and failure unset, while a web address gets a failure and no
    // path.
    DeskImportChoice choice;
    if (!file.isEmpty()) {
        if (file.isLocalFile())
            choice.file = std::filesystem::path(QFile::encodeName(file.toLocalFile()).toStdString());
        else
            choice.failure = localizedText("only files on this computer can be imported");
    }
    if (!services.importedWorkouts)
        return std::nullopt;
    const Date now = services.clock ? services.clock->now() : Date();
    const DeskWorkoutImport outcome(choice, *services.importedWorkouts, ftp(), now);
    // All three are replaced together, so nothing of an earlier import is left beside the new
    // outcome. With no workout the ID is emptied too.
    importNote = outcome.note;
    importedID = outcome.workout ? std::optional(outcome.workout->id) : std::nullopt;
    importError = outcome.error;
    setNotices();
    if (importError)
        showImportError();
    if (outcome.workout && services.library) {
        // The reload is not waited for, so the workout returned is the outcome's own: the library
        // may not list it yet.
        auto model = services.library;
        TaskHandle<>::start([model]() -> QCoro::Task<> {
            auto work = model->reloadLocalItems();
            co_await work;
        });
    }
    return outcome.workout;
}

} // namespace tarvik
