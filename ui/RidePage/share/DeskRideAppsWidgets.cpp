#include "DeskRideAppsWidgets.h"

#include "DeskFITExport.h"
#include "ride/page/qt/RideConnectedApps.h"
#include "ride/page/qt/RidePageHost.h"
#include "ride/page/qt/StravaRideDescriptionModel.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace tarvik {

namespace {

void browse(const std::string& url)
{
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

// The desktop has no portable "select this file", so the file manager opens its folder.
void reveal(const std::string& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(path)).absolutePath()));
}

DeskRideAppsWidgets::Opener& opener()
{
    static DeskRideAppsWidgets::Opener current = browse;
    return current;
}

DeskRideAppsWidgets::Opener& revealer()
{
    static DeskRideAppsWidgets::Opener current = reveal;
    return current;
}

} // namespace

void DeskRideAppsWidgets::setOpener(Opener next)
{
    opener() = next ? std::move(next) : Opener(browse);
}

void DeskRideAppsWidgets::setRevealer(Opener next)
{
    revealer() = next ? std::move(next) : Opener(reveal);
}

QObject* DeskRideAppsWidgets::model(QObject* host) const
{
    auto* page = qobject_cast<RidePageHost*>(host);
    if (!page || !page->ctx())
        return nullptr;
    const auto& summary = page->ctx()->ride.summary;
    for (auto* made : page->findChildren<RideConnectedApps*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (made->rideID() == summary.id) {
            // The same ride reloads after it was marked real: the model follows the ride as it is now.
            made->setSimulation(summary.isSimulation);
            return made;
        }
        delete made; // the host shows another ride now
    }
    RideConnectedApps::Services s;
    s.sync = page->pageServices().sync;
    s.intervals = page->pageServices().intervals;
    s.client = page->pageServices().client;
    s.defaults = page->pageServices().standardSettings;
    // Through the current opener, so a test's opener holds for models made before it.
    s.openURL = [](const std::string& url) { opener()(url); };
    s.revealFile = [](const std::string& path) { revealer()(path); };
    return new RideConnectedApps(std::move(s), summary.id, summary.isSimulation, false, page);
}

void DeskRideAppsWidgets::perform(QObject* apps, const QString& identifier) const
{
    auto* model = qobject_cast<RideConnectedApps*>(apps);
    if (!model)
        return;
    if (identifier != QLatin1String("ride.strava.manual")) {
        model->perform(identifier);
        return;
    }
    const QString proposed = model->manualUploadName();
    if (proposed.isEmpty())
        return; // the ride cannot be read: the row says why
    model->manualUploadTo(DeskFITExport::choose(proposed));
}

void DeskRideAppsWidgets::openStravaActivity(QObject* description) const
{
    auto* model = qobject_cast<StravaRideDescriptionModel*>(description);
    if (!model)
        return;
    model->openURL = [](const std::string& url) { opener()(url); };
    model->openActivity();
}

} // namespace tarvik
