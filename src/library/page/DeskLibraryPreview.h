#pragma once

#include "training/CatalogWorkout.h"
#include "library/page/DeskWorkoutSheetModel.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace tarvik {

// The library's preview: the workout whose sheet is open, the sheet itself and what the rider
// chose in it. Start and Duplicate wait until the sheet has closed, so the ride or the editor
// opens over the page, not under the sheet. Main thread.
class DeskLibraryPreview final : public QObject {
    Q_OBJECT

public:
    enum class Choice { start,
                        duplicate };
    struct Chosen {
        Choice choice;
        CatalogWorkout item;
    };

    explicit DeskLibraryPreview(QObject* parent = nullptr);
    ~DeskLibraryPreview() override;

    bool isOpen() const { return item.has_value(); }
    const std::optional<CatalogWorkout>& workout() const { return item; }
    DeskWorkoutSheetModel* sheet() const { return sheetModel.data(); }

    // Shows `workout` with its `sheet`, which the preview then owns; one open before goes.
    void open(const CatalogWorkout& workout, DeskWorkoutSheetModel* sheet);
    // Keeps `choice` of the open workout and closes; nothing while none is open.
    std::optional<Chosen> choose(Choice choice);
    // Closes, handing back what was chosen in the sheet; nothing while none is open.
    std::optional<Chosen> close();

signals:
    // The workout, the sheet or the open state changed.
    void changed();

private:
    void dropSheet();

    std::optional<CatalogWorkout> item;
    QPointer<DeskWorkoutSheetModel> sheetModel;
    std::optional<Choice> chosen;
};

} // namespace tarvik
