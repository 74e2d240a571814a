/*
 * Turns a logo address into a picture, refusing anything outside the account backend and a short
 * list of folders. image() first asks accepts(), then either reads a local file or downloads the
 * bytes, and both routes end in logoPicture(), which applies the same limits. File reading and
 * decoding go through the background runner, and each refusal or failure here surfaces as an
 * exception from the awaited task. The badges share one loader, kept in handedIn(), which
 * current() makes on first use unless use() has set one.
 */
#include "DeskClubLogoLoader.h"

#include "DeskLogoPixels.h"

#include "account/client/HttpExchange.h"
#include "account/client/NetworkDataLoader.h"
#include "foundation/Bundle.h"
#include "foundation/Error.h"
#include "foundation/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace tarvik {

namespace {

std::shared_ptr<DeskClubLogoLoader>& handedIn()
{
    // Returned by reference so that current() can fill it and use() can replace it. No lock guards
    // it, which is why both belong to the main thread.
    static std::shared_ptr<DeskClubLogoLoader> loader;
    return loader;
}

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : -1);
}

// Whether `file` names a file directly in `folder`, by their names alone ("." and ".." taken as
// they read: the bundle's folder is named through its program's "..").
bool directlyIn(const QString& file, const QString& folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(file))
        return false;
    // Compares the file's parent with the folder after tidying both: "/a/bin/../res/x.png" is in
    // "/a/res", while "/a/res/sub/x.png" is not. Links are not followed here; logoFile() does that
    // when it reads.
    return QDir::cleanPath(QFileInfo(QDir::cleanPath(file)).path()) == QDir::cleanPath(folder);
}

// The bytes of a logo file, read off the main thread: it must still lie directly in one of the
// folders once its links are followed, and be a regular file of at most `maxBytes`.
QByteArray logoFile(const QString& file, const std::vector<QString>& folders)
{
    std::error_code error;
    const std::filesystem::path path(file.toStdString());
    // canonical() follows the links and fails for a path that does not exist, so a missing file
    // also ends as "not inside".
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    bool inside = false;
    for (const QString& folder : folders) {
        std::error_code folderError;
        const std::filesystem::path own = std::filesystem::canonical(std::filesystem::path(folder.toStdString()), folderError);
        // A folder that cannot be resolved, such as a cache folder not yet made, only drops out
        // itself; the others still count.
        inside = inside || (!error && !folderError && real.parent_path() == own);
    }
    if (!inside)
        throw MessageError("The logo file is not one of the app's own.");
    // Opens the resolved path that was just checked rather than the one asked for, so a link in
    // the original name is not followed again.
    const std::optional<std::string> bytes = RegularFile::read(real, std::size_t(DeskClubLogoLoader::maxBytes), error);
    if (!bytes)
        throw MessageError("The logo file cannot be read.");
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
}

QImage logoPicture(const QByteArray& bytes)
{
    // The header's size first: a picture too large for any badge is never decoded.
    try {
        return DeskLogoPixels::image(bytes, {DeskClubLogoLoader::maxBytes, DeskClubLogoLoader::maxPixels, false});
    } catch (const DeskLogoCrop::Problem&) {
        throw MessageError("The logo is not a picture a badge can show.");
    }
}

} // namespace

DeskClubLogoLoader::DeskClubLogoLoader(std::shared_ptr<UrlDataLoading> loader, QUrl backend, std::vector<QString> folders,
                                       BackgroundRunner runner)
    : loader(std::move(loader)), backend(std::move(backend)), folders(std::move(folders)), runner(std::move(runner))
{
}

std::vector<QString> DeskClubLogoLoader::ownFolders()
{
    // The resources folder is added only when the bundle has one; the cache folder is listed
    // whether or not it exists yet.
    std::vector<QString> own {QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ClubLogos")};
    const std::filesystem::path resources = Bundle::main().resourceDirectory();
    if (!resources.empty())
        own.push_back(QString::fromStdString(resources.string()));
    return own;
}

std::shared_ptr<DeskClubLogoLoader> DeskClubLogoLoader::current()
{
    auto& loader = handedIn();
    if (!loader) {
        const Bundle& bundle = Bundle::main();
        // Without a configured address the base is not a valid URL, and accepts() then refuses
        // every remote logo while local files still work.
        const QUrl base(QString::fromStdString(bundle.string("VelmoraAPIBaseURL").value_or(std::string())), QUrl::StrictMode);
        loader = std::make_shared<DeskClubLogoLoader>(NetworkDataLoader::live(bundle), base);
    }
    return loader;
}

void DeskClubLogoLoader::use(std::shared_ptr<DeskClubLogoLoader> loader)
{
    handedIn() = std::move(loader);
}

bool DeskClubLogoLoader::accepts(const QUrl& address) const
{
    if (!address.isValid())
        return false;
    if (address.isLocalFile()) {
        const QString file = address.toLocalFile();
        for (const QString& folder : folders)
            if (directlyIn(file, folder))
                return true;
        return false;
    }
    // Every part has to match the backend, port included, and an address carrying a user name or
    // password is refused.
    return address.scheme() == QLatin1String("https") && !address.host().isEmpty() && backend.isValid() &&
           backend.scheme() == QLatin1String("https") && address.host() == backend.host() && portOf(address) == portOf(backend) &&
           address.userInfo().isEmpty();
}

QCoro::Task<QImage> DeskClubLogoLoader::image(QUrl address)
{
    // This is a coroutine, so the exception reaches the caller when it awaits the task.
    if (!accepts(address))
        throw MessageError("The logo address is not one of the account backend's.");
    if (address.isLocalFile()) {
        // The file name and folders are copied into the work, which then does not touch this
        // object from another thread.
        auto reading = inBackground(runner, [file = address.toLocalFile(), folders = folders] { return logoPicture(logoFile(file, folders)); });
        co_return co_await reading;
    }
    HttpRequest request;
    request.url = address;
    request.headers = {{"Accept", "image/png, image/jpeg"}};
    request.timeoutSeconds = idleSeconds;
    request.deadlineSeconds = deadlineSeconds;
    request.maxBodyBytes = maxBytes;
    // Keeps the transport alive during the wait. `runner` is still read after it, so the caller
    // must hold this loader until the task ends.
    const std::shared_ptr<UrlDataLoading> held = loader;
    const HttpReply reply = co_await held->data(std::move(request));
    if (reply.status != 200)
        throw MessageError("The logo could not be loaded.");
    auto decoding = inBackground(runner, [bytes = reply.body] { return logoPicture(bytes); });
    co_return co_await decoding;
}

} // namespace tarvik
