#pragma once

#include <QObject>

namespace tarvik {

// Tells when the computer reaches the network again after it could not. This base announces
// nothing by itself: the running app uses SystemNetworkReachability, and tests emit `cameBack`
// themselves. Main thread only.
class NetworkReachability : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~NetworkReachability() override;

signals:
    void cameBack();
};

} // namespace tarvik
