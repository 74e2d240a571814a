#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A layout that wraps its visible children into rows `spacing` apart, each child at its implicit
// size and centred vertically in its row; its implicit size is what the rows take at its width
// (one row while it has no width).
class DeskFlow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit DeskFlow(QQuickItem* parent = nullptr);

    double spacing() const { return gap; }
    void setSpacing(double spacing);

signals:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& next, const QRectF& old) override;
    void updatePolish() override;

private:
    double gap = 8;
};

} // namespace tarvik
