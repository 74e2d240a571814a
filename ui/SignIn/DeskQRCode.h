#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A QR code of `text` (error correction M), modules drawn as sharp squares scaled to fit.
class DeskQRCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasCode READ hasCode NOTIFY textChanged)

public:
    explicit DeskQRCode(QQuickItem* parent = nullptr);

    QString text() const { return value; }
    void setText(const QString& text);
    bool hasCode() const { return !code.isNull(); }
    void paint(QPainter* painter) override;

signals:
    void textChanged();

private:
    QString value;
    QImage code;
};

} // namespace tarvik
