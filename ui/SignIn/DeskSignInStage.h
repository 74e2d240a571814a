#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The stage of the sign-in page beside its side panel: whether the page is wide enough for one
// (from 1100 wide), its width (the page's less the 580 side panel) and height, the logo's point
// and the flare's rectangle. All zero when the page is narrow.
class DeskSignInStage {
    Q_GADGET
    QML_VALUE_TYPE(signInStage)
    Q_PROPERTY(bool wide MEMBER wide CONSTANT)
    Q_PROPERTY(qreal width MEMBER width CONSTANT)
    Q_PROPERTY(qreal height MEMBER height CONSTANT)
    Q_PROPERTY(qreal logoX MEMBER logoX CONSTANT)
    Q_PROPERTY(qreal logoY MEMBER logoY CONSTANT)
    Q_PROPERTY(QRectF flare MEMBER flare CONSTANT)

public:
    bool wide = false;
    qreal width = 0;
    qreal height = 0;
    qreal logoX = 0;
    qreal logoY = 0;
    QRectF flare;

    bool operator==(const DeskSignInStage&) const = default;

    static DeskSignInStage of(qreal pageWidth, qreal pageHeight);
};

} // namespace tarvik
