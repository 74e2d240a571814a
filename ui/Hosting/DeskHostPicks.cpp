/*
 * Bridges the hosting sheet to its course step and workout pick. Nothing is cached here: each
 * getter reads the sheet's draft or its home at the time of the call and gives null or empty text
 * when part of that chain is absent. A single change signal, relayed from the sheet, makes the
 * bindings read again, and a pick is written back through the sheet's own draft.
 */
#include "DeskHostPicks.h"

#include "DeskHostRideSheetLogic.h"
#include "DeskHostWorkoutPickerLogic.h"
#include "Home/DesktopHomeLogic.h"
#include "app/AppModel.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "hosting/DeskHostCourseStep.h"
#include "hosting/DeskHostWorkoutPick.h"
#include "library/page/DeskLibraryHost.h"

namespace tarvik {

DeskHostPicks::DeskHostPicks(QObject* parent) : QObject(parent) {}

void DeskHostPicks::setSheet(DeskHostRideSheetLogic* value)
{
    if (value == sheetLogic.data())
        return;
    // Without this the previous sheet would go on triggering updates here. On the first call both
    // connections are still empty and disconnecting them does nothing.
    QObject::disconnect(sheetChanged);
    QObject::disconnect(homeChanged);
    sheetLogic = value;
    if (value) {
        sheetChanged = connect(value, &DeskHostRideSheetLogic::changed, this, &DeskHostPicks::changed);
        // Courses and library hang off the home, so a new home needs its courses loaded before the
        // views are told to read them.
        homeChanged = connect(value, &DeskHostRideSheetLogic::homeChanged, this, [this] {
            loadCourses();
            emit changed();
        });
    }
    loadCourses();
    emit changed();
}

void DeskHostPicks::loadCourses()
{
    // The course step offers the catalogue, which the courses model reads on first use.
    DesktopHomeLogic* home = sheetLogic ? sheetLogic->home() : nullptr;
    if (home && home->shell())
        home->shell()->loadCourses();
}

DeskCourses* DeskHostPicks::courses() const
{
    DesktopHomeLogic* home = sheetLogic ? sheetLogic->home() : nullptr;
    return home && home->shell() ? home->shell()->courses() : nullptr;
}

QObject* DeskHostPicks::library() const
{
    DesktopHomeLogic* home = sheetLogic ? sheetLogic->home() : nullptr;
    return home && home->library() ? home->library()->library().get() : nullptr;
}

QString DeskHostPicks::recap() const
{
    if (!sheetLogic)
        return {};
    // Stays a default date when the sheet has no home or the home has no app model.
    Date now;
    if (DesktopHomeLogic* home = sheetLogic->home())
        if (auto* app = qobject_cast<AppModel*>(home->appModelObject()))
            now = app->scheduler().now();
    return QString::fromStdString(DeskHostCourseStep::recap(sheetLogic->draft(), now));
}

QString DeskHostPicks::workoutName() const
{
    return sheetLogic && sheetLogic->draft().workout ? QString::fromStdString(sheetLogic->draft().workout->name) : QString();
}

QString DeskHostPicks::workoutLine() const
{
    return sheetLogic && sheetLogic->draft().workout
               ? QString::fromStdString(DeskHostWorkoutPick::boxLine(*sheetLogic->draft().workout))
               : QString();
}

QString DeskHostPicks::workoutZwo() const
{
    return sheetLogic && sheetLogic->draft().workout
               ? DeskHostWorkoutPickerLogic::box(*sheetLogic->draft().workout).zwo
               : QString();
}

void DeskHostPicks::pickWorkout(QObject* picker, const QString& id)
{
    auto* rows = qobject_cast<DeskHostWorkoutPickerLogic*>(picker);
    if (!sheetLogic || !rows)
        return;
    const auto workout = rows->workout(id);
    if (!workout)
        return;
    // Workout and minutes are set on a copy and stored together, so no reader sees the new workout
    // with the old length. An unknown id has already returned, leaving draft and picker alone.
    DeskHostDraft next = sheetLogic->draft();
    next.workout = *workout;
    next.minutes = DeskHostWorkoutPick::minutes(*workout);
    sheetLogic->setDraft(std::move(next));
    sheetLogic->setChoosingWorkout(false);
}

} // namespace tarvik
