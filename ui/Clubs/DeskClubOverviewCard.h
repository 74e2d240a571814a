/*
 * Carries all that the overview tab shows as one plain value, read by QML through its properties.
 * DeskClubRows::overviewCard fills it from a DeskClubOverviewPage, field by field, turning texts
 * into QString and nested records into row types. The properties are CONSTANT and have no change
 * signal, so a new state has to arrive as a whole new card; editing one field would not tell a
 * binding to read it again.
 */
#pragma once

#include "DeskClubEventLine.h"
#include "DeskClubFeaturedLine.h"
#include "DeskClubIdeaLine.h"
#include "DeskClubRideLine.h"
#include "DeskClubRiderLine.h"
#include "DeskClubStepLine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The overview tab of the shown club (see DeskClubOverviewPage): `lead` is "next",
// "nothingPlanned", "lapsed" or "gettingStarted"; `next` is the lead ride when `hasNext`.
class DeskClubOverviewCard {
    Q_GADGET
    QML_VALUE_TYPE(clubOverviewCard)
    Q_PROPERTY(QString lead MEMBER lead CONSTANT)
    Q_PROPERTY(bool hasNext MEMBER hasNext CONSTANT)
    Q_PROPERTY(tarvik::DeskClubEventLine next MEMBER next CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubEventLine> upcoming MEMBER upcoming CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubRideLine> recent MEMBER recent CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubFeaturedLine> meanwhile MEMBER meanwhile CONSTANT)
    Q_PROPERTY(QString nothingLine MEMBER nothingLine CONSTANT)
    Q_PROPERTY(QString lapsedLine MEMBER lapsedLine CONSTANT)
    Q_PROPERTY(QString repeatTitle MEMBER repeatTitle CONSTANT)
    Q_PROPERTY(QString repeatDate MEMBER repeatDate CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubStepLine> steps MEMBER steps CONSTANT)
    Q_PROPERTY(QString doneLine MEMBER doneLine CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubIdeaLine> templates MEMBER templates CONSTANT)
    Q_PROPERTY(QString about MEMBER about CONSTANT)
    Q_PROPERTY(bool addAbout MEMBER addAbout CONSTANT)
    Q_PROPERTY(int memberCount MEMBER memberCount CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskClubRiderLine> riding MEMBER riding CONSTANT)
    Q_PROPERTY(QStringList faces MEMBER faces CONSTANT)
    Q_PROPERTY(int more MEMBER more CONSTANT)
    Q_PROPERTY(bool alone MEMBER alone CONSTANT)
    Q_PROPERTY(QString meInitials MEMBER meInitials CONSTANT)

public:
    // Set through leadName. A card that was only default-constructed has it empty, which is none
    // of the four names.
    QString lead;
    // While this is false, `next` holds nothing but its defaults, so check it before reading
    // `next`.
    bool hasNext = false;
    DeskClubEventLine next;
    QList<DeskClubEventLine> upcoming;
    QList<DeskClubRideLine> recent;
    QList<DeskClubFeaturedLine> meanwhile;
    QString nothingLine;
    QString lapsedLine;
    QString repeatTitle;
    QString repeatDate;
    QList<DeskClubStepLine> steps;
    QString doneLine;
    QList<DeskClubIdeaLine> templates;
    QString about;
    bool addAbout = false;
    int memberCount = 0;
    QList<DeskClubRiderLine> riding;
    QStringList faces;
    int more = 0;
    bool alone = false;
    QString meInitials;

    // Compares each field, lists element by element; a new field joins in by itself if its type
    // has ==.
    bool operator==(const DeskClubOverviewCard&) const = default;
};

} // namespace tarvik
