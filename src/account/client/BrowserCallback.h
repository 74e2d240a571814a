#pragma once

#include "foundation/CancelToken.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// The one browser round trip that may be pending: the browser is opened on a URL and the app
// waits until its URL scheme brings the callback back (through the single-instance channel and
// the opened-link router, which offers every URL to `deliver`). Main thread only.
class BrowserCallback {
public:
    // Opens a URL in the rider's browser; false when it could not. QDesktopServices by default,
    // and a private window of the default browser (PrivateBrowserWindow) for a private round
    // trip. A replaced opener serves both.
    using Opener = std::function<bool(const QUrl&)>;
    static void setOpener(Opener opener);
    static void resetOpener();
    // The private window's opener alone (after `setOpener`, which replaces both).
    static void setPrivateOpener(Opener opener);

    // Ends a pending round trip with a cancellation, then opens `url` (https only) and waits for
    // a callback of that scheme and host (and "state" when one is given). Fails with "Could not
    // open the browser. Try again." for an address that is not https. Where no browser opens,
    // the address is shown in the window (DesktopLinkOpener) and the round trip waits all the
    // same. Fails with CancellationError when `token` is cancelled, a newer round trip starts or
    // the rider closes the shown address. `privately` opens it in a private window of the
    // default browser where there is one that has them (else as any address).
    static QCoro::Task<QUrl> open(QUrl url, QString callbackScheme, QString callbackHost,
                                  std::optional<QString> state, CancelToken token = {}, bool privately = false);
    // Whether `url` answers a round trip waiting for `scheme` and `host` (either case) and, when
    // `state` is given, carries exactly one "state", that one.
    static bool matches(const QUrl& url, const QString& scheme, const QString& host,
                        const std::optional<QString>& state);
    // True when `url` completed the pending round trip.
    static bool deliver(const QUrl& url);
    // Ends the pending round trip, if any, with a cancellation.
    static void cancelPending();
    static bool isPending();
};

} // namespace tarvik
