#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

struct CatalogWorkout;
struct DeskLibraryMatch;
struct DeskLibraryQuery;

// One workout card of the library page (a card of the grid, of the Today row or the preview's
// head) as the card views read it.
class DeskWorkoutCard {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString categoryTitle MEMBER categoryTitle CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString plannedLabel MEMBER plannedLabel CONSTANT)
    Q_PROPERTY(bool liked MEMBER liked CONSTANT)
    Q_PROPERTY(int effort MEMBER effort CONSTANT)
    Q_PROPERTY(QString effortLabel MEMBER effortLabel CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString tss MEMBER tss CONSTANT)
    Q_PROPERTY(int ridden MEMBER ridden CONSTANT)
    Q_PROPERTY(QString riddenTooltip MEMBER riddenTooltip CONSTANT)
    Q_PROPERTY(QString starts MEMBER starts CONSTANT)
    Q_PROPERTY(QString startsTooltip MEMBER startsTooltip CONSTANT)
    Q_PROPERTY(bool showsDescription MEMBER showsDescription CONSTANT)
    Q_PROPERTY(QString snippet MEMBER snippet CONSTANT)
    Q_PROPERTY(QList<int> nameMarks MEMBER nameMarks CONSTANT)
    Q_PROPERTY(QList<int> snippetMarks MEMBER snippetMarks CONSTANT)
    Q_PROPERTY(bool keyed MEMBER keyed CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(bool canStart MEMBER canStart CONSTANT)
    Q_PROPERTY(bool canEdit MEMBER canEdit CONSTANT)
    Q_PROPERTY(bool canDelete MEMBER canDelete CONSTANT)
    Q_PROPERTY(QString saveTitle MEMBER saveTitle CONSTANT)
    Q_PROPERTY(bool saveEnabled MEMBER saveEnabled CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)

public:
    QString id;
    QString name;
    QString categoryTitle;
    QString category;     // the category's raw value, for its tint
    QString plannedLabel; // "Today" on a plan of today's, else empty
    bool liked = false;
    int effort = 0; // the effort level's index, easy 0 to very hard 3
    QString effortLabel;
    QString duration;
    QString tss;
    int ridden = 0;
    QString riddenTooltip;
    QString starts; // riders who started it in the last 24 hours, empty for none
    QString startsTooltip;
    bool showsDescription = false; // the search matched in the description
    QString snippet;
    // The search words found in the name and the snippet: pairs of start and end, in UTF-16
    // units of the text, in order.
    QList<int> nameMarks;
    QList<int> snippetMarks;
    bool keyed = false; // the keyboard selection stands on it
    int index = -1;     // its place in the page's card order, -1 outside the grid
    bool canStart = false;
    bool canEdit = false;
    bool canDelete = false;
    QString saveTitle; // the save item's title, empty without one
    bool saveEnabled = false;
    QString description; // the preview's only

    // What a card reads besides its workout: the query, the match (none outside the grid), the
    // rider's state and the page's.
    struct Context {
        const DeskLibraryQuery* query = nullptr;
        const DeskLibraryMatch* match = nullptr;
        std::optional<int> index;
        std::optional<int> selected;
        bool planned = false; // a plan of today's
        int ridden = 0;
        bool liked = false;
        bool offersSave = false; // a shared workout, once the likes are loaded
        bool savePending = false;
        bool canStart = false;
    };
    static DeskWorkoutCard of(const CatalogWorkout& item, const Context& context);
    // Where `words` (folded search words) match `text` (UTF-8), as start and end pairs in UTF-16
    // units; a range that does not map onto the text is left out.
    static QList<int> marks(const std::string& text, const std::vector<std::string>& words);

    bool operator==(const DeskWorkoutCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::DeskWorkoutCard)
