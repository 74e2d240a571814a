/*
 * Wires both channel signals to lambdas with this object as context, so destroying it ends the
 * deliveries.
 */
#include "OpenedLinkDelivery.h"

#include "MainWindowFit.h"

#include "app/OpenedLinkRouter.h"
#include "app/SingleInstanceChannel.h"

namespace tarvik {

OpenedLinkDelivery::OpenedLinkDelivery(SingleInstanceChannel& channel, OpenedLinkRouter& router, QObject* parent)
    : QObject(parent)
{
    // Becomes null if the router is destroyed first; the link is then dropped, yet the window call
    // still runs.
    const QPointer<OpenedLinkRouter> target = &router;
    connect(&channel, &SingleInstanceChannel::opened, this, [this, target](const QUrl& link) {
        if (target)
            target->open(link);
        MainWindowFit::bringForward(main);
    });
    connect(&channel, &SingleInstanceChannel::raised, this, [this] { MainWindowFit::bringForward(main); });
}

} // namespace tarvik
