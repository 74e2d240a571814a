#pragma once

#include <QQuickAsyncImageProvider>

namespace tarvik {

// The "clublogo" image provider: `DeskClubLogos.source` names a logo address, and the provider
// hands it to the app's logo loader (DeskClubLogoLoader::current) on the main thread, so QML's
// own network access never fetches a logo. A logo that is refused or fails leaves the image in
// its error state and the badge shows its monogram.
class DeskClubLogoProvider final : public QQuickAsyncImageProvider {
public:
    static constexpr const char* name = "clublogo";

    // The image id of a logo address, and the address of an id (empty for one that is not).
    static QString idOf(const QString& address);
    static QString addressOf(const QString& id);

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

} // namespace tarvik
