#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One notice above the cards, with the retry it offers: of the feed's page or of the planned workouts.
struct DeskLibraryNotice {
    Q_GADGET
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(bool isError MEMBER isError CONSTANT)
    Q_PROPERTY(bool retry MEMBER retry CONSTANT)
    Q_PROPERTY(bool retryPlanned MEMBER retryPlanned CONSTANT)

public:
    QString message;
    bool isError = false;
    bool retry = false;
    bool retryPlanned = false;

    bool operator==(const DeskLibraryNotice&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskLibraryNotice)
