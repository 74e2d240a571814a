#pragma once

#include <QQuickPaintedItem>
#include <QRectF>

namespace tarvik {

// The controller's focus ring: a white line 3 points wide, 4 points outside the focused control,
// with a glow of the brand colour. It lies over the whole window content, takes no input and
// jumps to its place without animation.
class DesktopControllerHighlight : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit DesktopControllerHighlight(QQuickItem* parent = nullptr);

    // Around `target` (window coordinates) with the control's corner radius.
    void show(QRectF target, double radius, bool dark);
    void conceal();
    // The ring's own rectangle, empty while concealed.
    QRectF ring() const { return isVisible() ? ringRect.translated(position()) : QRectF(); }

    void paint(QPainter* painter) override;

private:
    QRectF ringRect;
    double corner = 0;
    bool darkGlow = false;
};

} // namespace tarvik
