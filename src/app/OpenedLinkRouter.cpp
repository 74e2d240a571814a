#include "app/OpenedLinkRouter.h"

#include "app/RiderAccounts.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Error.h"
#include "foundation/qt/TaskHandle.h"
#include "account/client/BrowserCallback.h"
#include "events/store/DeskEventLink.h"
#include "training/WorkoutFileImport.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace tarvik {

namespace {

void noteInSupportLog(const std::string& line)
{
    SupportLog::shared().note(SupportLog::Area::app, line);
}

} // namespace

OpenedLinkRouter::OpenedLinkRouter(RiderAccounts& riderAccounts, QObject* parent)
    : OpenedLinkRouter(riderAccounts, noteInSupportLog, parent)
{
}

OpenedLinkRouter::OpenedLinkRouter(RiderAccounts& riderAccounts, Note lines, QObject* parent)
    : OpenedLinkRouter(riderAccounts, std::move(lines), threadPoolRunner(), parent)
{
}

OpenedLinkRouter::OpenedLinkRouter(RiderAccounts& riderAccounts, Note lines, BackgroundRunner reader, QObject* parent)
    : QObject(parent), accounts(&riderAccounts), note(lines ? std::move(lines) : Note(noteInSupportLog)),
      runner(reader ? std::move(reader) : threadPoolRunner())
{
    // Routed at the next turn of the event loop, once the outcome of the read (the opened rider,
    // the picker) is in place: `loading` turns false before the registry is applied.
    connect(
        &riderAccounts, &RiderAccounts::loadingChanged, this,
        [this] {
            if (!accounts || accounts->loading() || !linkWhileLoading)
                return;
            const QUrl url = *linkWhileLoading;
            linkWhileLoading.reset();
            route(url);
        },
        Qt::QueuedConnection);
}

std::string OpenedLinkRouter::logName(const QUrl& url)
{
    if (url.isLocalFile())
        return QFileInfo(url.toLocalFile()).fileName().toStdString();
    return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toStdString();
}

void OpenedLinkRouter::open(const QUrl& url)
{
    if (!accounts)
        return;
    if (accounts->loading()) {
        if (linkWhileLoading)
            note("Opened link " + logName(*linkWhileLoading) + " dropped: a later link replaced it while the riders loaded");
        linkWhileLoading = url;
        return;
    }
    route(url);
}

void OpenedLinkRouter::route(const QUrl& url)
{
    if (accounts->openWorkoutFile(url)) {
        // Replaced by the home page, which takes the file for the open rider, once it exists.
        note("Opened workout file " + logName(url) + " kept for the rider: no page shows opened workout files yet");
        check(url);
        return;
    }
    if (BrowserCallback::deliver(url))
        return;
    if (const auto event = DeskEventLink::eventID(url)) {
        DeskEventLink::shared().setPending(event);
        // Replaced by the events pages, which show the pending event, once they exist.
        note("Opened event link " + logName(url) + " kept for the rider: no page shows events yet");
        return;
    }
    // Otherwise an e-mail sign-in link, for the rider being added or the open rider.
    VelmoraRideSync* sync = nullptr;
    if (accounts->gate() == RiderAccounts::Gate::addRider)
        sync = &accounts->addRiderSync();
    else if (AppModel* model = accounts->model())
        sync = &model->velmoraSync();
    if (url.isLocalFile()) {
        // The sign-in takes links only; a file of another kind opens nothing.
        note("Opened file " + logName(url) + " not opened: only workout files (zwo, erg, mrc, fit) open in tarvik");
    } else if (!sync) {
        note("Opened link " + logName(url) + " dropped: no rider is open and no rider is being added to take it");
    } else {
        note("Opened link " + logName(url) + " handed to the sign-in");
    }
    if (!sync)
        return;
    const QPointer<VelmoraRideSync> target = sync;
    TaskHandle<>::start([target, url]() -> QCoro::Task<> {
        if (target)
            co_await target->openSignInLink(url);
    });
}

std::string OpenedLinkRouter::problemReading(const std::string& path, const std::string& name)
{
    const auto systemText = [](int code) { return std::generic_category().message(code); };
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0)
        return systemText(errno);
    if (!S_ISREG(seen.st_mode))
        return notRegularFile;
    // Non-blocking and without following a link, and checked again once open: the name may have
    // been swapped for something else since the look above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ELOOP ? std::string(notRegularFile) : systemText(errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return notRegularFile;
    }
    // One byte past the limit is enough for the importer to say the file is too large.
    const std::size_t wanted = WorkoutFileImport::maximumFileBytes + 1;
    std::vector<std::uint8_t> data(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, data.data() + got, wanted - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return systemText(code);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(got);
    try {
        WorkoutFileImport::convert(name, data, std::nullopt);
    } catch (const Error& error) {
        // Targets in watts need the rider's FTP, which the import asks for then; the file reads.
        if (error.description() != WorkoutFileImport::missingFTP)
            return error.description();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

void OpenedLinkRouter::check(const QUrl& file)
{
    const std::string name = logName(file);
    const std::string path = QFile::encodeName(file.toLocalFile()).toStdString();
    const QPointer<OpenedLinkRouter> self = this;
    TaskHandle<>::start([self, name, path, runner = runner]() -> QCoro::Task<> {
        auto reading = inBackground(runner, [name, path] { return problemReading(path, name); });
        const std::string problem = co_await reading;
        if (!self || problem.empty())
            co_return;
        self->note("Opened workout file " + name + " does not read: " + problem);
        if (self->accounts)
            self->accounts->showMessage("Could not open " + name + ": " + problem);
    });
}

} // namespace tarvik
