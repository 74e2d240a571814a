#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The violet flare of the signed-out screens, drawn with a painter so it looks the same on every
// scene-graph backend: the three coloured glows, the grain tiled over them from the centre, and
// the whole masked by three soft ellipses, so flare and grain show only inside them and fade to
// nothing at their rims. The grain tiles are our own noise, made once per appearance.
class AuthFlareItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit AuthFlareItem(QQuickItem* parent = nullptr);

    bool dark() const { return isDark; }
    void setDark(bool value);

    void paint(QPainter* painter) override;

    // The flare of that size in an appearance, with or without its grain; a null image for an
    // empty size.
    static QImage render(QSize size, bool dark, bool grain = true);
    // The seamless grain tile of an appearance: light specks for the dark one, dark specks for
    // the light one, each mostly transparent.
    static const QImage& grainTile(bool dark);

signals:
    void darkChanged();

private:
    bool isDark = true;
    QImage drawn;
    bool drawnDark = true;
};

} // namespace tarvik
