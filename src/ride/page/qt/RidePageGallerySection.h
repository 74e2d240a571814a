#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace tarvik {

// A kind of widget the gallery offers: its kind, title and blurb, the sizes it comes in,
// whether it is a beta feature and whether the edited page holds one already.
class RidePageGalleryKind {
    Q_GADGET
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString blurb MEMBER blurb CONSTANT)
    Q_PROPERTY(QStringList sizes MEMBER sizes CONSTANT)
    Q_PROPERTY(bool beta MEMBER beta CONSTANT)
    Q_PROPERTY(bool onPage MEMBER onPage CONSTANT)

public:
    QString kind;
    QString title;
    QString blurb;
    QStringList sizes;
    bool beta = false;
    bool onPage = false;

    bool operator==(const RidePageGalleryKind&) const = default;
};

// A category of the widget gallery with the kinds of it that match the search.
class RidePageGallerySection {
    Q_GADGET
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QList<tarvik::RidePageGalleryKind> kinds MEMBER kinds CONSTANT)

public:
    QString category;
    QString title;
    QList<RidePageGalleryKind> kinds;

    bool operator==(const RidePageGallerySection&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageGalleryKind)
Q_DECLARE_METATYPE(tarvik::RidePageGallerySection)
