#pragma once

#include "foundation/qt/BackgroundWork.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace tarvik {

class UrlDataLoading;

// Club logos for the badges: fetched through the app's own loader (its trust in the configured
// extra CA, its size limit and its deadlines), from the account backend's host only, and read
// into pictures no larger than a badge could ever want, PNG or JPEG only. The files the app wrote
// itself (a logo just saved, the sample club's) are read from disk under the same limits, and
// only from the app's own folders. Reading a file and decoding a picture happen off the main
// thread, so neither a hostile picture nor a pipe in a file's place holds up the window. Main
// thread only.
class DeskClubLogoLoader {
public:
    // A logo is a 512-point square PNG; these bounds leave room for any the backend sends and
    // keep a hostile answer from taking memory.
    static constexpr qint64 maxBytes = 2 * 1024 * 1024;
    static constexpr long long maxPixels = 2048LL * 2048;
    // The longest wait for the next byte, and for the whole logo.
    static constexpr double idleSeconds = 10;
    static constexpr double deadlineSeconds = 20;

    // Logos from `backend`'s scheme, host and port, fetched through `loader`, and the regular
    // files directly in `folders` (the app's own by default); the work off the main thread runs
    // on `runner`.
    DeskClubLogoLoader(std::shared_ptr<UrlDataLoading> loader, QUrl backend, std::vector<QString> folders = ownFolders(),
                       BackgroundRunner runner = threadPoolRunner());

    // The folders the app writes logos into: the club logo cache ("ClubLogos" in the cache
    // folder) and the bundle's resources, where the sample club's logo lies.
    static std::vector<QString> ownFolders();

    // The loader the badges use: the one handed in, else the app's live one (the bundle's
    // account backend, the loader trusting the bundle's extra CA), made on first use.
    static std::shared_ptr<DeskClubLogoLoader> current();
    static void use(std::shared_ptr<DeskClubLogoLoader> loader);

    // Whether `address` is one this loader fetches: https on the backend's host and port, or a
    // local file directly in one of its folders.
    bool accepts(const QUrl& address) const;
    // The picture; throws MessageError for an address it does not fetch, an answer other than
    // 200, a file that is not a regular one inside its folder, a body over `maxBytes`, a picture
    // over `maxPixels`, of another format or one that does not decode, and the loader's transport
    // errors (time-outs among them).
    QCoro::Task<QImage> image(QUrl address);

private:
    std::shared_ptr<UrlDataLoading> loader;
    QUrl backend;
    std::vector<QString> folders;
    BackgroundRunner runner;
};

} // namespace tarvik
