/*
 * Keeps the courses a rider can pick, the selected one and the last failure text, in step with the
 * rider's settings and the course folder. sync() loads all of it; select(), add() and remove()
 * write the settings first and change memory only once that has worked. importGPX() turns a file
 * into a course and hands it to add(). Each change ends in touch(), whose signal makes QML read
 * the rows again, and courseRow() builds those afresh. Before the first sync() there is no
 * profile, so selection and own-course list change in memory only.
 */
#include "desktop/courses/DeskCourses.h"

#include "foundation/Scheduler.h"

#include "desktop/courses/DeskCourseClimbRow.h"
#include "diagnostics/AppLocale.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Bundle.h"
#include "foundation/Error.h"
#include "foundation/RegularFile.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/RouteCatalog.h"

#include <QThreadPool>

#include <limits>

#include <algorithm>
#include <fstream>

namespace tarvik {

namespace {

// Gives the comma-separated form in which the own-course ids are stored: "gpx-1" and "gpx-2"
// become "gpx-1,gpx-2", and no ids give an empty text. Nothing is escaped, so an id must not
// contain a comma.
std::string joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids) {
        if (!text.empty())
            text += ",";
        text += id;
    }
    return text;
}

std::string unreadableText()
{
    return localizedText("This file isn't a GPX we can read.");
}

} // namespace

DeskCourses::Sources DeskCourses::Sources::live()
{
    Sources sources;
    sources.catalogue = [] { return RouteCatalog::loadAll(); };
    sources.rideableIDs = [] { return RouteCatalog::rideableIDs(); };
    sources.folder = CustomCourses::directory();
    sources.runner = [](std::function<void()> job) { QThreadPool::globalInstance()->start(std::move(job)); };
    // The backend address of the app's bundle information; without a usable one no counts show.
    const Bundle& bundle = Bundle::main();
    if (const auto text = bundle.string("VelmoraAPIBaseURL"); text && !text->empty()) {
        const QUrl url(QString::fromStdString(*text), QUrl::StrictMode);
        if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
            sources.liveFeedBase = *text;
    }
    if (const auto ca = bundle.string("TarvikExtraCAFile"); ca && !ca->empty())
        sources.extraCAFile = std::filesystem::path(*ca);
    return sources;
}

// Dereferences `shared` before taking it over, so it must not be null. The reference member and
// the owning pointer then name the same scheduler, which therefore lives at least as long as this
// object.
DeskCourses::DeskCourses(std::shared_ptr<Scheduler> shared, Sources sources, QObject* parent)
    : DeskCourses(*shared, std::move(sources), parent)
{
    sharedScheduler = std::move(shared);
}

// The aliasing shared_ptr constructor makes a pointer that refers to the caller's scheduler but
// owns nothing, so releasing it deletes nothing.
DeskCourses::DeskCourses(Scheduler& scheduler, Sources sources, QObject* parent)
    : QObject(parent), sharedScheduler(std::shared_ptr<Scheduler>(), &scheduler), scheduler(scheduler),
      sources(std::move(sources))
{
    // Read through `this` because the parameter of the same name has been moved from. The set is
    // fetched once, here, and isOpen() and sync() rely on it from then on.
    if (this->sources.rideableIDs)
        rideable = this->sources.rideableIDs();
}

// Work still under way holds weak pointers to `alive`. Their lock() fails once the member is gone,
// so late results are dropped instead of being written into this object.
DeskCourses::~DeskCourses()
{
    *alive = false;
}

// The number goes up before the signal, so a slot that reads revision() already sees the new one.
void DeskCourses::touch()
{
    ++revisionValue;
    emit changed();
}

// Announces a failure only when the text differs from the one shown. Operations that succeed reset
// `error` themselves, so that clearing it and the change itself share one signal.
void DeskCourses::setError(std::optional<std::string> value)
{
    if (value == error)
        return;
    error = std::move(value);
    touch();
}

bool DeskCourses::isOpen(std::string_view id) const
{
    return RouteCatalog::isRideable(id, rideable);
}

void DeskCourses::sync(const LocalRiderProfileRepository& given)
{
    profile = given;
    bool moved = false;
    // Loaded once: a later sync skips this, while a load that gave no courses is tried again next
    // time.
    if (catalogue.empty() && sources.catalogue) {
        std::vector<Route> all = sources.catalogue();
        // Brings the rideable courses to the front and keeps the catalogue's order within both
        // groups: A (closed), B, C (both open) become B, C, A.
        std::stable_partition(all.begin(), all.end(), [&](const Route& r) { return isOpen(r.id); });
        catalogue = std::move(all);
        moved = !catalogue.empty();
    }
    std::vector<std::string> stored;
    try {
        stored = profile->customCourseIDs();
    } catch (const std::exception&) {
        FailureNote::caught("read custom course ids");
        // A list that cannot be read counts as empty, so the own courses leave memory; the stored
        // list and the files stay as they are.
        stored.clear();
    }
    std::vector<std::string> current;
    for (const auto& r : own)
        current.push_back(r.id);
    // The order counts too, so a reordered list is also rebuilt. An id skipped below stays in the
    // stored list but not in `own`, so the two keep differing and its file is looked for again at
    // each sync.
    if (stored != current) {
        std::vector<Route> rebuilt;
        for (const auto& id : stored) {
            // Only ids that can never leave the folder reach the file system.
            if (!id.starts_with("gpx-") || !CustomCourses::isCourseID(id))
                continue;
            const auto file = CustomCourses::url(id, sources.folder);
            if (!file || !std::filesystem::exists(*file))
                continue;
            // Each course has its own try block, so one that cannot be decoded is left out and the
            // others still load.
            try {
                std::error_code unread;
                if (const auto text = RegularFile::read(*file, std::numeric_limits<std::size_t>::max(), unread))
                    rebuilt.push_back(Route::decode(*text));
            } catch (const std::exception&) {
                FailureNote::caught("read custom course");
            }
        }
        own = std::move(rebuilt);
        moved = true;
    }
    // Starts from the default, which stands whenever the stored id is absent, unreadable or no
    // longer usable. The stored value itself is not corrected here.
    std::string id = defaultRouteID;
    try {
        const auto storedID = profile->store->read(LocalRiderProfileRepository::rideRouteIDKey);
        // A catalogue id must be rideable; an own course must still have its file. The folder is
        // asked rather than `own`, so a course whose file exists but did not decode can remain
        // selected.
        if (storedID && (rideable.contains(*storedID) || (storedID->starts_with("gpx-") && CustomCourses::url(*storedID, sources.folder) && std::filesystem::exists(*CustomCourses::url(*storedID, sources.folder)))))
            id = *storedID;
    } catch (const std::exception& failure) {
        SupportLog::shared().note(SupportLog::Area::app, "read route failed: " + describe(failure));
    }
    if (id != selected) {
        selected = id;
        moved = true;
    }
    const double w = profile->weightKGOrDefault();
    if (w != weight) {
        weight = w;
        moved = true;
    }
    // The profile itself has no equality: every sync tells the readers.
    (void)moved;
    touch();
}

// Returns whether `id` is the selection afterwards. Choosing the current course again succeeds
// without a write or a signal, and a failed write leaves the old selection in force.
bool DeskCourses::select(const std::string& id)
{
    if (!isOpen(id))
        return false;
    if (id == selected)
        return true;
    if (profile) {
        try {
            profile->store->write(LocalRiderProfileRepository::rideRouteIDKey, id);
        } catch (const std::exception& failure) {
            setError(describe(failure));
            return false;
        }
    }
    selected = id;
    error.reset();
    touch();
    return true;
}

// Puts the course first, and one with the same id is replaced rather than doubled: adding "gpx-1"
// to "gpx-2,gpx-1" stores "gpx-1,gpx-2". On a failed write `own` is unchanged and the result is
// empty.
std::optional<Route> DeskCourses::add(const Route& route)
{
    if (profile) {
        std::vector<std::string> ids {route.id};
        for (const auto& r : own) {
            if (r.id != route.id)
                ids.push_back(r.id);
        }
        try {
            profile->store->write(LocalRiderProfileRepository::customCourseIDsKey, joined(ids));
        } catch (const std::exception& failure) {
            setError(describe(failure));
            return std::nullopt;
        }
    }
    std::erase_if(own, [&](const Route& r) { return r.id == route.id; });
    own.insert(own.begin(), route);
    error.reset();
    touch();
    return route;
}

// Works on own courses only; a catalogue id or an unknown one changes nothing.
void DeskCourses::remove(const std::string& id)
{
    if (std::none_of(own.begin(), own.end(), [&](const Route& r) { return r.id == id; }))
        return;
    if (profile) {
        std::vector<std::string> ids;
        for (const auto& r : own) {
            if (r.id != id)
                ids.push_back(r.id);
        }
        try {
            // The list is written before the file is deleted, so a failure here leaves the course
            // whole. If the deletion fails instead, the course stays in `own` until the next sync
            // compares it with the shortened list.
            profile->store->write(LocalRiderProfileRepository::customCourseIDsKey, joined(ids));
        } catch (const std::exception& failure) {
            setError(describe(failure));
            return;
        }
    }
    try {
        CustomCourses::deleteCourse(id, sources.folder);
    } catch (const std::exception& failure) {
        setError(describe(failure));
        return;
    }
    std::erase_if(own, [&](const Route& r) { return r.id == id; });
    if (selected == id) {
        if (profile) {
            try {
                profile->store->write(LocalRiderProfileRepository::rideRouteIDKey, defaultRouteID);
            } catch (const std::exception&) {
                // Only noted, not shown: the course is already gone, and sync() falls back to the
                // default by itself because the stored id no longer has a file.
                FailureNote::caught("store default route");
            }
        }
        selected = defaultRouteID;
    }
    error.reset();
    touch();
}

std::optional<Route> DeskCourses::importGPX(const std::filesystem::path& file)
{
    // Outside input: the size is capped before anything is read, and the read itself stops one
    // byte past the cap, so a file that grows, a device or a pipe cannot take the memory either.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    // Exactly maximumImportBytes still passes. When the size cannot be determined, the decision is
    // left to the capped read below.
    if (!sizeError && size > maximumImportBytes) {
        setError(unreadableText());
        return std::nullopt;
    }
    std::error_code kindError;
    if (std::filesystem::is_directory(file, kindError)) {
        setError(unreadableText());
        return std::nullopt;
    }
    // Only a regular file, opened without blocking: a pipe picked in the dialog is refused at once.
    std::error_code unread;
    auto read = RegularFile::read(file, static_cast<std::size_t>(maximumImportBytes), unread);
    if (!read) {
        setError(unreadableText());
        return std::nullopt;
    }
    std::string data = std::move(*read);
    Route imported;
    try {
        // The GPX reader refuses files of more than GPXRoute::maximumPoints points while it parses;
        // the course file is written atomically, so a failed import leaves no course behind.
        imported = CustomCourses::importGPX(data, file.filename().string(), sources.folder);
    } catch (const std::exception& failure) {
        setError(describe(failure));
        return std::nullopt;
    }
    // On success the course is first in the list and the old error is cleared, but the selection
    // does not move. On failure add() has already set the error text, so the clean-up below only
    // notes its own trouble and does not replace that text.
    auto added = add(imported);
    if (!added) {
        // The id list could not be stored: the course file goes too, so no half-imported course
        // turns up later.
        try {
            CustomCourses::deleteCourse(imported.id, sources.folder);
        } catch (const std::exception&) {
            FailureNote::caught("delete half-imported course");
        }
    }
    return added;
}

// Own courses are searched first and win over a catalogue course with the same id. The result is a
// copy, so it stays usable when a later sync rebuilds the lists.
std::optional<Route> DeskCourses::route(std::string_view id) const
{
    for (const auto& r : own) {
        if (r.id == id)
            return r;
    }
    for (const auto& r : catalogue) {
        if (r.id == id)
            return r;
    }
    return std::nullopt;
}

// Detects the climbs at the first request and then answers from the cache. The key is the id
// alone, so another route under the same id gets the first one's climbs. The reference stays valid
// as more routes are added, since a std::map does not move its entries.
const std::vector<Climb>& DeskCourses::climbs(const Route& route)
{
    const auto found = climbsByRoute.find(route.id);
    if (found != climbsByRoute.end())
        return found->second;
    return climbsByRoute.emplace(route.id, ClimbDetector::climbs(route)).first->second;
}

// Replaces the whole map, so a course without a count in the new round becomes unknown again
// instead of keeping its old number.
void DeskCourses::setRiding(std::map<std::string, int> value)
{
    if (value == ridingCounts)
        return;
    ridingCounts = std::move(value);
    touch();
}

std::string DeskCourses::courseName(const Route& r)
{
    // The catalogue's name, else the rider course's stored name; a course known to neither (a
    // course given to the model directly) keeps the name it carries.
    std::string name = RouteCatalog::displayName(r.id);
    // displayName() handing back the id itself is taken as the sign that it knows no name.
    if (name == r.id && !r.name.empty())
        name = r.name;
    return name;
}

DeskCourseRow DeskCourses::courseRow(const Route& r) const
{
    DeskCourseRow row;
    if (const auto info = RouteCatalog::info(r.id)) {
        for (const auto& credit : info->credits)
            row.credits.push_back(QString::fromStdString(credit));
    }
    // Drops only the grouping: 1234500 m reads "1234.5 km", with the decimal sign still following
    // the display locale.
    QLocale plain = AppLocale::display();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    row.lengthText = plain.toString(r.lengthMeters / 1000, 'f', 1) + QStringLiteral(" km");
    row.id = QString::fromStdString(r.id);
    row.name = QString::fromStdString(courseName(r));
    row.subtitle = QString::fromStdString(RouteCatalog::subtitle(r.id));
    row.loop = r.loop;
    row.lengthMeters = r.lengthMeters;
    row.gainMeters = r.elevationGainMeters;
    row.facts = QString::fromStdString(r.deskFacts());
    row.shortLength = QString::fromStdString(r.deskShortLength());
    row.steepest = r.steepestPercent();
    row.open = isOpen(r.id);
    row.own = r.id.starts_with("gpx-");
    return row;
}

QList<DeskCourseRow> DeskCourses::routeList() const
{
    QList<DeskCourseRow> list;
    for (const auto& r : catalogue)
        list.push_back(courseRow(r));
    return list;
}

QList<DeskCourseRow> DeskCourses::yoursList() const
{
    QList<DeskCourseRow> list;
    for (const auto& r : own)
        list.push_back(courseRow(r));
    return list;
}

// A stored 0 is returned as 0, which keeps "nobody riding" apart from "not known".
QVariant DeskCourses::ridersOn(const QString& id) const
{
    const auto found = ridingCounts.find(id.toStdString());
    return found != ridingCounts.end() ? QVariant(found->second) : QVariant();
}

QVariant DeskCourses::fastestLap(const QString& id) const
{
    const auto found = fastest.find(id.toStdString());
    return found != fastest.end() ? QVariant(found->second) : QVariant();
}

DeskCourseRow DeskCourses::course(const QString& id) const
{
    const auto found = route(id.toStdString());
    return found ? courseRow(*found) : DeskCourseRow();
}

// Not const because climbs() may fill its cache. The loop runs over the cached list, not over the
// local route copy.
QList<DeskCourseClimbLine> DeskCourses::climbRows(const QString& id)
{
    QList<DeskCourseClimbLine> list;
    const auto found = route(id.toStdString());
    if (!found)
        return list;
    for (const auto& climb : climbs(*found)) {
        const DeskCourseClimbRow row(climb);
        const std::string_view category = label(climb.category);
        // Filled by position, so the order here must match the field order of DeskCourseClimbLine.
        list.push_back({climb.index, QString::fromStdString(climb.title()),
                        QString::fromUtf8(category.data(), static_cast<qsizetype>(category.size())),
                        static_cast<int>(climb.category) - 1, // 0 for Cat 4 up to 4 for HC
                        QString::fromStdString(row.start), QString::fromStdString(row.length),
                        QString::fromStdString(row.grade), QString::fromStdString(row.gain), climb.startMeters,
                        climb.endMeters});
    }
    return list;
}

QString DeskCourses::importFile(const QUrl& file)
{
    const QString local = file.isLocalFile() ? file.toLocalFile() : file.toString();
    const auto imported = importGPX(std::filesystem::path(local.toStdString()));
    return imported ? QString::fromStdString(imported->id) : QString();
}

QString DeskCourses::displayName(const QString& id) const
{
    if (const auto found = route(id.toStdString()))
        return QString::fromStdString(courseName(*found));
    // Reached for ids in neither list, such as a catalogue id asked for before the first sync.
    return QString::fromStdString(RouteCatalog::displayName(id.toStdString()));
}

} // namespace tarvik
