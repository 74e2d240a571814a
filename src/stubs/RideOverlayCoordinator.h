#pragma once

#include "foundation/KeyValueStore.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tarvik {

// The floating mini-HUD over other apps. Shows nothing until started.
class RideOverlayCoordinator : public QObject {
    Q_OBJECT
public:
    RideOverlayCoordinator(std::shared_ptr<KeyValueStore> defaults, std::function<bool()> isAppActive = {});
    void stop();

private:
    std::shared_ptr<KeyValueStore> defaults;
    std::function<bool()> isAppActive;
};

} // namespace tarvik
