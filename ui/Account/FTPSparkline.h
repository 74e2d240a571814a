#pragma once

// moc cannot read the entry's own headers; it only needs the name.
#ifndef Q_MOC_RUN
#include "training/FTPEntry.h"
#endif

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace tarvik {

class AppModel;
struct FTPEntry;

// The chart of the rider's FTP history: a step line over time with a shaded area, a dot per entry
// with its watts (the latest in the accent with " W"), the first and last dates under a dashed
// baseline. Its colours are its style; the desktop style is the default. Main thread.
class FTPSparkline : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The rider whose history it draws, followed as it changes.
    Q_PROPERTY(QObject* appModel READ appModelObject WRITE setAppModelObject NOTIFY entriesChanged)
    Q_PROPERTY(QColor accent MEMBER accent NOTIFY styleChanged)
    Q_PROPERTY(QColor label MEMBER label NOTIFY styleChanged)
    Q_PROPERTY(QColor axis MEMBER axis NOTIFY styleChanged)
    Q_PROPERTY(QColor baselineColor MEMBER baseline NOTIFY styleChanged)
    Q_PROPERTY(QColor dotFill MEMBER dotFill NOTIFY styleChanged)
    // What a screen reader says for the chart: one "250 watts on 3 Mar 2025" per entry.
    Q_PROPERTY(QString spokenValue READ spokenValue NOTIFY entriesChanged)

public:
    explicit FTPSparkline(QQuickItem* parent = nullptr);
    ~FTPSparkline() override;

    QObject* appModelObject() const;
    void setAppModelObject(QObject* value);
    const std::vector<FTPEntry>& entries() const { return shown; }
    void setEntries(std::vector<FTPEntry> value);
    QString spokenValue() const;

    void paint(QPainter* painter) override;

signals:
    void entriesChanged();
    void styleChanged();

private:
    std::shared_ptr<AppModel> app;
    std::vector<FTPEntry> shown;
    QColor accent {0x6b, 0x4e, 0xe6};
    QColor label {0x55, 0x55, 0x60};
    QColor axis {0x8a, 0x8a, 0x95};
    QColor baseline {0xd0, 0xd0, 0xd8};
    QColor dotFill {0xff, 0xff, 0xff};
};

} // namespace tarvik
