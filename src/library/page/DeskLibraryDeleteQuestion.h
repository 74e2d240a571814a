#pragma once

#include "training/CatalogWorkout.h"

#include <QObject>
#include <QString>

#include <optional>

namespace tarvik {

// The library's delete question: the rider's own workout waiting for "Delete" or "Cancel".
// Main thread.
class DeskLibraryDeleteQuestion final : public QObject {
    Q_OBJECT

public:
    explicit DeskLibraryDeleteQuestion(QObject* parent = nullptr);

    bool isPending() const { return item.has_value(); }
    // "Delete <name>?", empty while nothing is asked.
    QString title() const;

    // Asks about `workout`; only the rider's own created workouts can be deleted. False when
    // nothing changed (not theirs, or already asked).
    bool ask(const CatalogWorkout& workout);
    void cancel();
    // The answer "Delete": the workout asked about, and the question is gone.
    std::optional<CatalogWorkout> confirm();

signals:
    void changed();

private:
    std::optional<CatalogWorkout> item;
};

} // namespace tarvik
