// The library page's workout sheet: the previewed workout and what the rider does with it, from a
// ride to a delete.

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

// Opens and closes the workout sheet and carries out what the rider asks of a workout. showPreview
// gives previewing a new sheet model whose callbacks lead back to startPreviewed,
// duplicatePreviewed and closePreview. Those three read previewNote first, because it is empty
// once no workout is open, then let the sheet go, and only then pass a choice to run. Actions on a
// card find the workout by its ID and do nothing when there is none. A delete is asked first and
// happens in confirmDelete.
void DeskLibraryPageModel::openPreview(const QString& id)
{
    if (const auto item = itemWithID(id.toStdString()))
        showPreview(*item);
}

void DeskLibraryPageModel::showPreview(const CatalogWorkout& item)
{
    DeskWorkoutSheetModel::Actions actions;
    actions.start = [this] { startPreviewed(); };
    actions.duplicate = [this] { duplicatePreviewed(); };
    actions.close = [this] { closePreview(); };
    // Stays an empty function when the services have no battery reading. Otherwise it holds its
    // own copy of the reader and does not need the page.
    std::function<std::optional<DeskWorkoutSheetModel::Battery>()> battery;
    if (services.battery)
        battery = [read = services.battery]() -> std::optional<DeskWorkoutSheetModel::Battery> {
            const auto reading = read();
            if (!reading)
                return std::nullopt;
            return DeskWorkoutSheetModel::Battery {reading->first, reading->second};
        };
    const bool canStart = !(services.rideUnderway && services.rideUnderway());
    // With the field already unfocused this call emits nothing, so the request to give up the
    // focus is sent separately each time.
    setSearchFocused(false);
    emit searchFocusRequested(false);
    previewing.open(item, new DeskWorkoutSheetModel(item, ftp(), riderZones(), services.likes, canStart,
                                                    std::move(actions), std::move(battery),
                                                    services.batteryTicks.get(), nullptr));
    if (services.workoutViewed)
        services.workoutViewed(item);
}

void DeskLibraryPageModel::closePreview()
{
    const bool noted = !previewNote().isEmpty();
    // The sheet is gone: what was chosen in it happens now.
    const auto chosen = previewing.close();
    sheetNoteRead(noted);
    if (chosen)
        run(*chosen);
}

void DeskLibraryPageModel::startPreviewed()
{
    const bool noted = !previewNote().isEmpty();
    // The sheet may hand back no choice here, and then nothing is run. sheetNoteRead checks for
    // itself whether the sheet has closed before it drops the note.
    const auto chosen = previewing.choose(DeskLibraryPreview::Choice::start);
    sheetNoteRead(noted);
    if (chosen)
        run(*chosen);
}

void DeskLibraryPageModel::duplicatePreviewed()
{
    const bool noted = !previewNote().isEmpty();
    const auto chosen = previewing.choose(DeskLibraryPreview::Choice::duplicate);
    sheetNoteRead(noted);
    if (chosen)
        run(*chosen);
}

void DeskLibraryPageModel::sheetNoteRead(bool noted)
{
    // The import's note was on the sheet of the workout it made: read there, it does not stay
    // under the search bar once the sheet has closed.
    if (!noted || previewing.isOpen())
        return;
    // Note and ID go together, since previewNote shows the note only on the workout with that ID.
    importNote.reset();
    importedID.reset();
    setNotices();
}

void DeskLibraryPageModel::run(const DeskLibraryPreview::Chosen& chosen)
{
    if (chosen.choice == DeskLibraryPreview::Choice::duplicate) {
        // In an editor request the second field is the workout to edit and the third the one to
        // copy. edit fills the second, a duplicate the third, and create leaves both empty for a
        // new workout.
        if (services.onOpenEditor)
            services.onOpenEditor({Uuid::random(), std::nullopt, chosen.item});
        return;
    }
    // A ride that became active while the sheet was open keeps the start from happening.
    start(chosen.item);
}

QString DeskLibraryPageModel::previewNote() const
{
    const auto& item = previewing.workout();
    // An import error hides the note on the page too.
    if (!item || importError || !importNote || item->id != importedID)
        return {};
    return pageText(*importNote);
}

DeskWorkoutCard DeskLibraryPageModel::preview() const
{
    const auto& item = previewing.workout();
    if (!item)
        return {};
    // The sheet's head is made by the same helper as the cards of the Today row, and the
    // description is then set on it; a workout without one gets empty text.
    DeskWorkoutCard head = card(*item, nullptr, std::nullopt, false);
    head.description = pageText(item->workout.description.value_or(""));
    return head;
}

void DeskLibraryPageModel::toggleSaved(const QString& id)
{
    const auto item = itemWithID(id.toStdString());
    // Likes are toggled by remote ID, so a workout without one cannot be saved this way. A toggle
    // before the likes have loaded is dropped, not kept for later.
    if (!item || !item->remoteId || !services.likes || !services.likes->isLoaded())
        return;
    auto likes = services.likes;
    // The coroutine captures copies because item is a local and is gone once this method returns.
    const std::string remote = *item->remoteId;
    const std::int64_t count = item->likeCount;
    TaskHandle<>::start([likes, remote, count]() -> QCoro::Task<> {
        auto work = likes->toggle(remote, count);
        co_await work;
    });
}

void DeskLibraryPageModel::duplicate(const QString& id)
{
    const auto item = itemWithID(id.toStdString());
    if (item && services.onOpenEditor)
        services.onOpenEditor({Uuid::random(), std::nullopt, *item});
}

void DeskLibraryPageModel::edit(const QString& id)
{
    const auto item = itemWithID(id.toStdString());
    // Only IDs that begin with "user:" can be edited: "remote:tempo" is ignored here, though
    // duplicate accepts it.
    if (item && item->id.starts_with("user:") && services.onOpenEditor)
        services.onOpenEditor({Uuid::random(), *item, std::nullopt});
}

void DeskLibraryPageModel::create()
{
    if (services.onOpenEditor)
        services.onOpenEditor({Uuid::random(), std::nullopt, std::nullopt});
}

void DeskLibraryPageModel::setDraft(std::optional<std::string> title)
{
    // Two empty titles also count as equal, so clearing a draft that is not there emits nothing.
    if (draftTitle == title)
        return;
    draftTitle = std::move(title);
    emit draftChanged();
}

QString DeskLibraryPageModel::draftHelp() const
{
    if (!draftTitle)
        return {};
    return QString::fromStdString(localizedText("Keep editing “%@”", *draftTitle));
}

void DeskLibraryPageModel::resumeDraft()
{
    if (draftTitle && services.onResumeDraft)
        services.onResumeDraft();
}

void DeskLibraryPageModel::askDelete(const QString& id)
{
    if (const auto item = itemWithID(id.toStdString()))
        deleting.ask(*item);
}

void DeskLibraryPageModel::cancelDelete()
{
    deleting.cancel();
}

void DeskLibraryPageModel::confirmDelete()
{
    const auto asked = deleting.confirm();
    // Both stores must be there before anything is removed, as the removal works on the rider's
    // workouts and on the schedule.
    if (!asked || !services.userWorkouts || !services.scheduledWorkouts)
        return;
    const CatalogWorkout& item = *asked;
    const Date now = services.clock ? services.clock->now() : Date();
    // A failed delete uses the import's error field and so appears among the same notices. A
    // delete that succeeds empties the field, which also clears the error of an earlier import.
    importError = DeskWorkoutDelete::remove(item, *services.userWorkouts, *services.scheduledWorkouts, now, services.calendar);
    setNotices();
    if (!importError && services.library) {
        auto model = services.library;
        TaskHandle<>::start([model]() -> QCoro::Task<> {
            auto work = model->reloadLocalItems();
            co_await work;
        });
    }
}

} // namespace tarvik
