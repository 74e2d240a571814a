#pragma once

#include "app/NetworkReachability.h"

#include <QNetworkInformation>

namespace tarvik {

// The system's own view of the network (NetworkManager's, through Qt's network information):
// `cameBack` when it reports the network reachable again after it was not. Without a backend
// nothing is announced and nothing fails. Main thread only.
class SystemNetworkReachability final : public NetworkReachability {
    Q_OBJECT

public:
    explicit SystemNetworkReachability(QObject* parent = nullptr);

    // Whether a reachability of `from` that turns into `to` is the network coming back.
    static bool isComeBack(QNetworkInformation::Reachability from, QNetworkInformation::Reachability to);

private:
    QNetworkInformation::Reachability last = QNetworkInformation::Reachability::Unknown;
};

} // namespace tarvik
