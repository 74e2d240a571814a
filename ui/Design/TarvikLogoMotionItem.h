#pragma once

#include "TarvikLogoScript.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Draws one frame of the animated logo: `time` seconds into the intro (`still` shows the rest
// pose, the static lockup) and `leave` seconds into the departure (below 0: not leaving). The
// QML view advances the two clocks on every display frame while the script runs.
class TarvikLogoMotionItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal markHeight READ markHeight WRITE setMarkHeight NOTIFY changed)
    Q_PROPERTY(qreal time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(qreal leave READ leave WRITE setLeave NOTIFY changed)
    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY changed)
    // The intro has reached the rest pose and any departure has ended: nothing moves any more.
    Q_PROPERTY(bool settled READ settled NOTIFY changed)

public:
    explicit TarvikLogoMotionItem(QQuickItem* parent = nullptr);

    qreal markHeight() const { return markHeightValue; }
    void setMarkHeight(qreal v);
    qreal time() const { return timeValue; }
    void setTime(qreal v) { set(timeValue, v); }
    qreal leave() const { return leaveValue; }
    void setLeave(qreal v) { set(leaveValue, v); }
    bool still() const { return stillValue; }
    void setStill(bool v) { set(stillValue, v); }
    QColor ink() const { return inkValue; }
    void setInk(const QColor& v) { set(inkValue, v); }
    QColor accent() const { return accentValue; }
    void setAccent(const QColor& v) { set(accentValue, v); }
    bool settled() const;

    TarvikLogoScript::Frame frame() const;
    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    template<class T>
    void set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
        update();
    }

    qreal markHeightValue = 52;
    qreal timeValue = 0;
    qreal leaveValue = -1;
    bool stillValue = true;
    QColor inkValue = Qt::black;
    QColor accentValue = Qt::black;
};

} // namespace tarvik
