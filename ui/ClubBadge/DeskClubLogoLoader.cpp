#include "DeskClubLogoLoader.h"

#include "DeskLogoPixels.h"

#include "account/client/HttpExchange.h"
#include "account/client/NetworkDataLoader.h"
#include "foundation/Bundle.h"
#include "foundation/Error.h"

#include <QFile>

namespace tarvik {

namespace {

std::shared_ptr<DeskClubLogoLoader>& handedIn()
{
    static std::shared_ptr<DeskClubLogoLoader> loader;
    return loader;
}

int portOf(const QUrl& url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : -1);
}

} // namespace

DeskClubLogoLoader::DeskClubLogoLoader(std::shared_ptr<UrlDataLoading> loader, QUrl backend)
    : loader(std::move(loader)), backend(std::move(backend))
{
}

std::shared_ptr<DeskClubLogoLoader> DeskClubLogoLoader::current()
{
    auto& loader = handedIn();
    if (!loader) {
        const Bundle& bundle = Bundle::main();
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
    if (address.isLocalFile())
        return true;
    return address.scheme() == QLatin1String("https") && !address.host().isEmpty() && backend.isValid() &&
           backend.scheme() == QLatin1String("https") && address.host() == backend.host() && portOf(address) == portOf(backend) &&
           address.userInfo().isEmpty();
}

QCoro::Task<QImage> DeskClubLogoLoader::image(QUrl address)
{
    if (!accepts(address))
        throw MessageError("The logo address is not one of the account backend's.");
    QByteArray bytes;
    if (address.isLocalFile()) {
        QFile file(address.toLocalFile());
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
            throw MessageError("The logo file cannot be read.");
        bytes = file.read(maxBytes + 1);
    } else {
        HttpRequest request;
        request.url = address;
        request.headers = {{"Accept", "image/png, image/jpeg, image/webp"}};
        request.timeoutSeconds = idleSeconds;
        request.deadlineSeconds = deadlineSeconds;
        request.maxBodyBytes = maxBytes;
        const std::shared_ptr<UrlDataLoading> held = loader;
        const HttpReply reply = co_await held->data(std::move(request));
        if (reply.status != 200)
            throw MessageError("The logo could not be loaded.");
        bytes = reply.body;
    }
    // The header's size first: a picture too large for any badge is never decoded.
    try {
        co_return DeskLogoPixels::image(bytes, maxBytes, maxPixels);
    } catch (const DeskLogoCrop::Problem&) {
        throw MessageError("The logo is not a picture a badge can show.");
    }
}

} // namespace tarvik
