#pragma once

#include "DeskMonthPickerCell.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarvik {

class Calendar;

// The month picker's state for its view: the bound date and now (seconds since 1970, handed in
// by the host so tests run on virtual time), the month on screen and its cells. The calendar is
// the local one with Monday first; texts follow the display locale.
class DeskMonthPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(double now READ now WRITE setNow NOTIFY changed)
    Q_PROPERTY(int monthOffset READ monthOffset NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskMonthPickerCell> cells READ cells NOTIFY changed)

public:
    explicit DeskMonthPickerModel(QObject* parent = nullptr);
    ~DeskMonthPickerModel() override;
    // Tests give a calendar of a fixed zone.
    void setCalendar(const Calendar& calendar);

    double date() const { return bound; }
    void setDate(double seconds);
    double now() const { return current; }
    void setNow(double seconds);
    int monthOffset() const { return offset; }
    QString title() const;
    bool canGoBack() const;
    QStringList weekdays() const;
    QList<DeskMonthPickerCell> cells() const;

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // Picks the day starting at `daySeconds`: the bound date moves to it at its own hour and
    // minute, the month goes back to the bound date's, and `picked` follows.
    Q_INVOKABLE void pick(double daySeconds);

signals:
    void changed();
    void picked();

private:
    // Kept behind a pointer: the type's header is more than moc can read.
    std::unique_ptr<const Calendar> calendar;
    double bound = 0;
    double current = 0;
    int offset = 0;
};

} // namespace tarvik
