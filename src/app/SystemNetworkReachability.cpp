/*
 * Keeps the last reachability the backend reported and holds each change against it, so a comeback
 * is judged by the step between two reports.
 */
#include "app/SystemNetworkReachability.h"

namespace tarvik {

SystemNetworkReachability::SystemNetworkReachability(QObject* parent) : NetworkReachability(parent)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!information)
        return;
    // Read before connecting, so the first change is compared with the real state: started at
    // Disconnected, a first change to Online is announced.
    last = information->reachability();
    connect(information, &QNetworkInformation::reachabilityChanged, this, [this](QNetworkInformation::Reachability now) {
        // Decided before `last` is overwritten; afterwards both sides would be equal and no step
        // would count.
        const bool back = isComeBack(last, now);
        last = now;
        if (back)
            emit cameBack();
    });
}

bool SystemNetworkReachability::isComeBack(QNetworkInformation::Reachability from, QNetworkInformation::Reachability to)
{
    using Reachability = QNetworkInformation::Reachability;
    // Unknown at start says nothing was lost; only the way back from a real loss counts.
    return to == Reachability::Online && (from == Reachability::Disconnected || from == Reachability::Local || from == Reachability::Site);
}

} // namespace tarvik
