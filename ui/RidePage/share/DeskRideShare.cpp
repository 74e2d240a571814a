/*
 * Fills a share sheet from a page host; a null or wrongly typed object fails its cast, leaving the
 * sheet untouched.
 */
#include "DeskRideShare.h"

#include "ride/page/qt/RidePageHost.h"
#include "RideScreen/RideShareSheet.h"

namespace tarvik {

bool DeskRideShare::showRide(QObject* sheet, QObject* host) const
{
    auto* share = qobject_cast<RideShareSheet*>(sheet);
    const auto* page = qobject_cast<RidePageHost*>(host);
    if (!share || !page || !page->ctx())
        return false;
    share->setRide(page->ctx()->ride);
    return true;
}

} // namespace tarvik
