/*
 * Backs the course step in QML: setters take in the courses model, shell, settings, FTP and
 * workout, and the getters work out their answers from these on each call. The lap estimate is the
 * exception, cached by estimate() under a key, so a setter that affects it runs estimate() before
 * emitting `changed`. Focus is separate from selection: a course can be looked at freely, and only
 * start() selects it in the courses model. appear() and disappear() bracket the time in which
 * riders are followed.
 */
#include "DesktopCourseStepLogic.h"

#include "Design/DeskChooserFolder.h"
#include "app/AppModel.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/hud/DeskRideViews.h"
#include "training/QuickRide.h"
#include "foundation/FailureNote.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace tarvik {

namespace {

// What the GPX chooser keeps its last folder under.
const QString gpxPurpose = QStringLiteral("gpx");

} // namespace

DesktopCourseStepLogic::DesktopCourseStepLogic(QObject* parent) : QObject(parent) {}

DesktopCourseStepLogic::~DesktopCourseStepLogic()
{
    // A page destroyed while still on screen has had no disappear(), so the following ends here.
    // The QPointer reads null if the courses model went first.
    if (model && shown)
        model->stopFollowingRiders();
}

void DesktopCourseStepLogic::setCourses(DeskCourses* value)
{
    if (value == model)
        return;
    // Without this the previous model would keep triggering estimates here after being replaced.
    disconnect(modelConnection);
    model = value;
    if (model)
        modelConnection = connect(model, &DeskCourses::changed, this, [this] {
            // Listeners read lapsText as soon as `changed` arrives, so the estimate is brought up
            // to date first.
            estimate();
            emit changed();
        });
    estimate();
    emit changed();
}

void DesktopCourseStepLogic::setShell(DesktopShellModel* value)
{
    if (value == shellModel)
        return;
    disconnect(shellConnection);
    shellModel = value;
    if (shellModel)
        shellConnection = connect(shellModel, &DesktopShellModel::analyticsScreenChanged, this, &DesktopCourseStepLogic::changed);
    // The workout is copied only while the shell has a course step; otherwise the one already held
    // stays.
    if (shellModel && shellModel->courseStep())
        workout = shellModel->courseStep()->workout;
    // The key does not include the workout, so it is emptied to force a new estimate. A built key
    // contains its separators and thus never equals the empty string.
    lapsKey.clear();
    estimate();
    emit changed();
}

void DesktopCourseStepLogic::setAppModelObject(QObject* value)
{
    auto* appModel = qobject_cast<AppModel*>(value);
    // The first valid app model stays for good: later ones, null and objects of another type are
    // ignored.
    if (app || !appModel)
        return;
    app = value;
    const AppEnvironment& environment = appModel->environment();
    settings = environment.riderDefaults ? environment.riderDefaults : environment.store();
    history = environment.rideHistory;
    const auto& entries = appModel->ftpHistory().entries;
    // The last history entry counts as the current FTP; without entries it is 200 W.
    ftpWatts = entries.empty() ? 200 : entries.back().watts;
    estimate();
    emit changed();
}

void DesktopCourseStepLogic::setSettings(std::shared_ptr<KeyValueStore> store)
{
    // There is no equality check, so handing in the same store again makes the view reread values
    // changed inside it.
    settings = std::move(store);
    emit changed();
}

void DesktopCourseStepLogic::setHistory(std::shared_ptr<RideHistoryRepository> value)
{
    // No property depends on the history, so nothing is emitted; the next appear() passes it on.
    history = std::move(value);
}

void DesktopCourseStepLogic::setWorkout(std::optional<Workout> value)
{
    workout = std::move(value);
    lapsKey.clear();
    estimate();
    emit changed();
}

void DesktopCourseStepLogic::setFocusedID(const QString& value)
{
    if (value == focus)
        return;
    focus = value;
    estimate();
    emit changed();
}

void DesktopCourseStepLogic::setFTP(int value)
{
    if (value == ftpWatts)
        return;
    ftpWatts = value;
    estimate();
    emit changed();
}

std::optional<Route> DesktopCourseStepLogic::focusedRoute() const
{
    if (!model)
        return std::nullopt;
    // An empty focus means the model's selected course. If that ID is not found, the first own
    // course is taken, then the first catalogue course, so the result is empty only when neither
    // list has one.
    const std::string wanted = focus.isEmpty() ? model->selectedID() : focus.toStdString();
    if (auto found = model->route(wanted))
        return found;
    if (!model->yours().empty())
        return model->yours().front();
    if (!model->routes().empty())
        return model->routes().front();
    return std::nullopt;
}

DeskCourseRow DesktopCourseStepLogic::focused() const
{
    const auto route = focusedRoute();
    return route && model ? model->course(QString::fromStdString(route->id)) : DeskCourseRow();
}

QList<DeskCourseRow> DesktopCourseStepLogic::cards() const
{
    if (!model)
        return {};
    QList<DeskCourseRow> list = model->yoursList();
    list.append(model->routeList());
    return list;
}

std::optional<Workout> DesktopCourseStepLogic::workoutOf() const
{
    return workout;
}

bool DesktopCourseStepLogic::isFreeRide() const
{
    // Compares the blocks alone, so a workout with the same blocks as the quick free ride counts
    // as one whatever its other fields say.
    return workout && workout->blocks == QuickRide::freeRide().workout.blocks;
}

void DesktopCourseStepLogic::estimate()
{
    const auto route = focusedRoute();
    // Holds the inputs besides the workout: "open-coast" at 200 W gives a key starting
    // "open-coast|200|", and a changed FTP or rider weight gives another.
    const std::string key = (route ? route->id : std::string()) + "|" + std::to_string(ftpWatts) + "|" + (model ? std::to_string(model->riderWeightKG()) : std::string());
    if (key == lapsKey)
        return;
    lapsKey = key;
    // The old count goes before the early return, so a course or workout without an estimate does
    // not show the previous figure.
    lapCount.reset();
    if (!workout || !model || !route || isFreeRide() || workout->powerTargetFTP())
        return;
    lapCount = model->laps(*workout, ftpWatts, *route);
}

QString DesktopCourseStepLogic::lapsText() const
{
    // Written as a negated comparison so that NaN yields an empty text too, as zero and negative
    // counts do.
    if (!lapCount || !(*lapCount > 0))
        return {};
    return QString::fromStdString(DeskCourses::lapsText(*lapCount));
}

QString DesktopCourseStepLogic::fastestText(double seconds)
{
    // 3599 s reads "59:59", 3600 s reads "1h 00m".
    return QString::fromStdString(seconds < 3600 ? rideClockTime(seconds) : durationLabel(seconds));
}

bool DesktopCourseStepLogic::canStart() const
{
    return !(shellModel && shellModel->rideUnderway());
}

bool DesktopCourseStepLogic::ownIn3D() const
{
    return settings && DeskRideViews::ownIn3D(*settings);
}

QString DesktopCourseStepLogic::rideView() const
{
    const auto stored = settings ? settings->read(DeskRideViews::ownViewKey) : std::nullopt;
    // A stored "world" shows as the map while ownIn3D() is false, but stays stored and applies
    // again once it is true. A missing value also gives the map.
    return stored == "world" && ownIn3D() ? QStringLiteral("world") : QStringLiteral("map");
}

QString DesktopCourseStepLogic::startTooltip() const
{
    if (!canStart())
        return QStringLiteral("Finish the current ride first");
    const auto route = focusedRoute();
    return QStringLiteral("Ride ") + (route ? QString::fromStdString(DeskCourses::courseName(*route)) : QString());
}

void DesktopCourseStepLogic::appear()
{
    shown = true;
    if (!model)
        return;
    model->followRiders();
    model->loadFastestLaps(history);
    estimate();
}

void DesktopCourseStepLogic::disappear()
{
    shown = false;
    if (model)
        model->stopFollowingRiders();
}

bool DesktopCourseStepLogic::start()
{
    const auto route = focusedRoute();
    if (!route || !model || !canStart())
        return false;
    // A refused selection ends here, so `started` is never emitted for a course the model did not
    // accept.
    if (!model->select(route->id))
        return false;
    emit started();
    return true;
}

void DesktopCourseStepLogic::pickRideView(const QString& view)
{
    if (!settings || (view != QLatin1String("map") && view != QLatin1String("world")))
        return;
    try {
        // A write may throw; the failure is then noted and `changed` is not emitted.
        settings->write(DeskRideViews::ownViewKey, view.toStdString());
    } catch (const std::exception&) {
        FailureNote::caught("save own ride view");
        return;
    }
    emit changed();
}

void DesktopCourseStepLogic::chooseGPX()
{
    // QFileDialog is a widget and needs a QApplication; under a plain QGuiApplication the call
    // does nothing.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    const QUrl file = QFileDialog::getOpenFileUrl(nullptr, QStringLiteral("Choose a GPX file of a route to ride"),
                                                  DeskChooserFolder::startURL(DeskChooserFolder::Kind::download, gpxPurpose),
                                                  QStringLiteral("GPX files (*.gpx *.GPX);;XML files (*.xml)"));
    // A cancelled dialog returns an empty URL.
    if (!file.isEmpty())
        importFile(file);
}

bool DesktopCourseStepLogic::importFile(const QUrl& file)
{
    if (!model || file.isEmpty())
        return false;
    // The next chooser opens where this route came from.
    DeskChooserFolder::remember(gpxPurpose, file);
    // The folder is already remembered at this point, even if the import fails. An empty ID means
    // failure and leaves the focus as it was.
    const QString id = model->importFile(file);
    if (id.isEmpty())
        return false;
    setFocusedID(id);
    return true;
}

bool DesktopCourseStepLogic::dropFiles(const QList<QUrl>& urls)
{
    // The first local file decides and the rest are ignored: a web link, Second.GPX and Third.gpx
    // import only Second.GPX. True means the drop was taken, not that an import succeeded.
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        if (QFileInfo(url.toLocalFile()).suffix().toLower() == QLatin1String("gpx"))
            importFile(url);
        return true;
    }
    return false;
}

void DesktopCourseStepLogic::removeFocused()
{
    const auto route = focusedRoute();
    if (!route || !model)
        return;
    model->remove(route->id);
    setFocusedID(QString());
    // setFocusedID() returns early when the focus was already empty, as when the removed course
    // was focused through the selection, so `changed` is emitted here as well.
    emit changed();
}

} // namespace tarvik
