/*
 * Serves logos to QML images asynchronously, from an id that is the address in hexadecimal. A
 * request returns a response at once and queues the load onto the main thread, where load()
 * fetches the picture, scales it if needed and passes it to finish(). The response and the load
 * share only an Outcome, whose lock lets either side end first.
 */
#include "DeskClubLogoProvider.h"

#include "DeskClubLogoLoader.h"

#include "foundation/qt/TaskHandle.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickTextureFactory>

#include <exception>
#include <memory>
#include <mutex>

namespace tarvik {

namespace {

// One logo on its way. The engine asks from its image threads and may delete the response at
// any time; the load runs on the main thread and hands its outcome over under the lock, posting
// `finished` to the response only while it still exists.
class LogoResponse final : public QQuickImageResponse {
public:
    // Owned jointly by the response and the load, so it outlives whichever goes first. `response`
    // is null once the engine has deleted the response.
    struct Outcome {
        std::mutex lock;
        LogoResponse* response = nullptr;
        QImage image;
        QString error;
    };

    LogoResponse() : outcome(std::make_shared<Outcome>()) { outcome->response = this; }
    ~LogoResponse() override
    {
        // Waits for a finish() in progress, so the pointer cannot go stale between its check and
        // the posting of the signal.
        const std::lock_guard held(outcome->lock);
        outcome->response = nullptr;
    }

    QQuickTextureFactory* textureFactory() const override
    {
        const std::lock_guard held(outcome->lock);
        return QQuickTextureFactory::textureFactoryForImage(outcome->image);
    }
    QString errorString() const override
    {
        const std::lock_guard held(outcome->lock);
        return outcome->error;
    }

    static void finish(const std::shared_ptr<Outcome>& outcome, QImage image, QString error)
    {
        const std::lock_guard held(outcome->lock);
        outcome->image = std::move(image);
        outcome->error = std::move(error);
        // Queued, so `finished` is emitted after the lock is released; textureFactory() takes the
        // same lock. Qt drops the queued call if the response is destroyed first.
        if (LogoResponse* response = outcome->response)
            QMetaObject::invokeMethod(
                response, [response] { emit response->finished(); }, Qt::QueuedConnection);
    }

    std::shared_ptr<Outcome> outcome;
};

QCoro::Task<> load(std::shared_ptr<LogoResponse::Outcome> outcome, QUrl address, QSize requested)
{
    QImage image;
    QString error;
    try {
        const std::shared_ptr<DeskClubLogoLoader> loader = DeskClubLogoLoader::current();
        image = co_await loader->image(address);
        // Scales to cover the requested size, not to fit in it: 512 by 256 asked for at 128 by 128
        // becomes 256 by 128. Without a usable requested size the picture stays as it is.
        if (requested.isValid() && !requested.isEmpty() && (image.width() > requested.width() || image.height() > requested.height()))
            image = image.scaled(requested, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
        image = QImage();
    }
    // Qt Quick takes an empty error string as success, so a null picture needs a message.
    if (image.isNull() && error.isEmpty())
        error = QStringLiteral("The logo could not be loaded.");
    LogoResponse::finish(outcome, std::move(image), std::move(error));
}

} // namespace

QString DeskClubLogoProvider::idOf(const QString& address)
{
    // Hexadecimal keeps slashes, percent signs and the like from being changed on their way
    // through an image URL: "a/" becomes "612f".
    return QString::fromLatin1(address.toUtf8().toHex());
}

QString DeskClubLogoProvider::addressOf(const QString& id)
{
    const QByteArray hex = id.toLatin1();
    // fromHex() skips characters it does not know, so they are refused here first; capital letters
    // are refused too, as idOf() writes small ones.
    for (const char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    }
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

QQuickImageResponse* DeskClubLogoProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    auto* response = new LogoResponse;
    const QUrl address(addressOf(id), QUrl::StrictMode);
    // The queued work captures the outcome and never the response, which the engine may delete
    // before the load starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [outcome = response->outcome, address, requestedSize] {
            TaskHandle<>::start([outcome, address, requestedSize]() -> QCoro::Task<> { co_await load(outcome, address, requestedSize); });
        },
        Qt::QueuedConnection);
    return response;
}

} // namespace tarvik
