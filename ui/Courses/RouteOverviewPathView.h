#pragma once

#include "CourseDrawing.h"

#include <QColor>

namespace tarvik {

// A course's outline seen from above, north up, over a wide halo stroke, with a dot at the start.
// The line and the dot take the palette's brand and ink colours, which the view hands in.
class RouteOverviewPathView : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor halo READ halo WRITE setHalo NOTIFY drawingChanged)
    Q_PROPERTY(QColor line READ line WRITE setLine NOTIFY drawingChanged)
    Q_PROPERTY(QColor dot READ dot WRITE setDot NOTIFY drawingChanged)
    // The share of the width, from the leading edge, over which the drawing fades in from clear
    // (0: drawn whole), for a banner that fades in from the text beside it.
    Q_PROPERTY(qreal fade READ fade WRITE setFade NOTIFY drawingChanged)

public:
    using CourseDrawing::CourseDrawing;

    QColor halo() const { return haloColor; }
    void setHalo(const QColor& value);
    QColor line() const { return lineColor; }
    void setLine(const QColor& value);
    QColor dot() const { return dotColor; }
    void setDot(const QColor& value);
    qreal fade() const { return fadeShare; }
    void setFade(qreal value);
    void paint(QPainter* painter) override;

private:
    QColor haloColor = Qt::white;
    QColor lineColor = QColor(0x6A, 0x3F, 0xC0);
    QColor dotColor = QColor(0x17, 0x1A, 0x21);
    qreal fadeShare = 0;
};

} // namespace tarvik
