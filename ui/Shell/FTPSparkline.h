#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarvik {

// The rider's FTP history as a step line over a shaded area, a dot and watt label per change,
// the first and last dates under a dashed baseline. Entries are {watts, date} with the date in
// seconds since 2001, in any order. Main thread only.
class FTPSparkline : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY changed)
    Q_PROPERTY(QColor accent MEMBER accentColor NOTIFY changed)
    Q_PROPERTY(QColor label MEMBER labelColor NOTIFY changed)
    Q_PROPERTY(QColor axis MEMBER axisColor NOTIFY changed)
    Q_PROPERTY(QColor baselineColor MEMBER baselineColor NOTIFY changed)
    Q_PROPERTY(QColor dotFill MEMBER dotFillColor NOTIFY changed)
    Q_PROPERTY(QFont valueFont MEMBER valueFace NOTIFY changed)
    Q_PROPERTY(QFont latestValueFont MEMBER latestValueFace NOTIFY changed)
    Q_PROPERTY(QFont axisFont MEMBER axisFace NOTIFY changed)
    // "FTP history" is the name; this is the spoken value.
    Q_PROPERTY(QString spokenValue READ spokenValue NOTIFY changed)

public:
    struct Point {
        int watts = 0;
        double date = 0;
    };
    // The geometry the chart draws from: entries oldest first (equal dates keep their order) and
    // the watt range shown, padded by 40 % of the spread and at least 10 W on each side.
    struct Layout {
        std::vector<Point> points;
        QSizeF size;
        double lo = 0;
        double hi = 0;
        QPointF at(std::size_t index) const;
        double y(double watts) const;
        // The step line: each FTP holds its level until the next change.
        std::vector<QPointF> line() const;
    };
    static std::optional<Layout> layout(std::vector<Point> points, QSizeF size);

    explicit FTPSparkline(QQuickItem* parent = nullptr);

    QVariantList entries() const { return list; }
    void setEntries(const QVariantList& value);
    QString spokenValue() const;

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    std::vector<Point> points() const;

    QVariantList list;
    QColor accentColor {0xF5, 0x9E, 0x0B};
    QColor labelColor {Qt::gray};
    QColor axisColor {Qt::gray};
    QColor baselineColor {Qt::lightGray};
    QColor dotFillColor {Qt::white};
    QFont valueFace;
    QFont latestValueFace;
    QFont axisFace;
};

} // namespace tarvik
