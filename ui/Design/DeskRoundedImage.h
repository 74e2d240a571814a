#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A small picture from a local file or the app's resources, stretched over the item and clipped
// to a rounded rectangle of `radius`, with an optional edge stroked inside that shape. Drawn by
// the item itself, so its corners are cut under every scene-graph renderer (`clip` cuts only to
// the rectangle). A source that does not read draws nothing; `ready` says whether it read.
class DeskRoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(QColor edgeColor READ edgeColor WRITE setEdgeColor NOTIFY lookChanged)
    Q_PROPERTY(qreal edgeWidth READ edgeWidth WRITE setEdgeWidth NOTIFY lookChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)

public:
    explicit DeskRoundedImage(QQuickItem* parent = nullptr);

    QUrl source() const { return sourceUrl; }
    void setSource(const QUrl& value);
    qreal radius() const { return cornerRadius; }
    void setRadius(qreal value);
    QColor edgeColor() const { return edge; }
    void setEdgeColor(const QColor& value);
    qreal edgeWidth() const { return edgeLine; }
    void setEdgeWidth(qreal value);
    bool ready() const { return !picture.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void sourceChanged();
    void lookChanged();

private:
    QUrl sourceUrl;
    QImage picture;
    qreal cornerRadius = 0;
    QColor edge = Qt::transparent;
    qreal edgeLine = 0;
};

} // namespace tarvik
