#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Where the step panel stands in a window: its centre and its height.
struct OnboardingPanelPlace {
    Q_GADGET
    QML_VALUE_TYPE(onboardingPanelPlace)
    Q_PROPERTY(qreal x MEMBER x CONSTANT)
    Q_PROPERTY(qreal y MEMBER y CONSTANT)
    Q_PROPERTY(qreal height MEMBER height CONSTANT)

public:
    qreal x = 0;
    qreal y = 0;
    qreal height = 0;

    bool operator==(const OnboardingPanelPlace&) const = default;
};

} // namespace tarvik
