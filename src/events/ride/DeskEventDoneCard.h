#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// The card of a group ride whose set length has run out: eyebrow, title and the summary line.
class DeskEventDoneCard {
    Q_GADGET
    Q_PROPERTY(QString eyebrow MEMBER eyebrow CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)

public:
    QString eyebrow;
    QString title;
    QString line;

    bool operator==(const DeskEventDoneCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskEventDoneCard)
