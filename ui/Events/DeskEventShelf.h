#pragma once

#include "DeskEventCardRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A shelf of the events page: its title, its key ("Your rides", "For you", "Upcoming",
// "Featured"), whether its cards stand under their days, and the cards.
class DeskEventShelf {
    Q_GADGET
    QML_VALUE_TYPE(eventShelf)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(bool dated MEMBER dated CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskEventCardRow> cards MEMBER cards CONSTANT)

public:
    QString title;
    QString key;
    bool dated = false;
    QList<DeskEventCardRow> cards;

    bool operator==(const DeskEventShelf&) const = default;
};

} // namespace tarvik
