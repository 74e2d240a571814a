#pragma once

#include "editor/BlockDraft.h"
#include "editor/DeskEditorPlot.h"

#include <string>
#include <vector>

namespace tarvik {

// One drag handle of the selected block on the editor's plot: where it sits and which field of
// the draft it changes. Power handles sit on a top edge, duration handles on the right edge of
// what they lengthen, half-way up.
struct DeskEditorHandle {
    enum class Kind { power,
                      duration };
    struct Field {
        Kind kind = Kind::power;
        double BlockDraft::*member = &BlockDraft::powerFTP;
        double snap = 0; // seconds, for duration handles
        friend bool operator==(const Field&, const Field&) = default;
    };

    std::string id;
    double x = 0;
    double y = 0;
    Field field;

    // The handles of a block, in the order power before duration of each part.
    static std::vector<DeskEditorHandle> all(const DeskPlacedBlock& block, const DeskEditorPlot& plot);

    // The field's value during a drag: from the value at its start `v` and the pointer's whole
    // translation, on the drag's (frozen) plot. Duration: whole snap steps, 5 s to 6 h; power:
    // whole percent, never above the ceiling within one drag, 0 to 2.
    static double dragged(const Field& field, double v, double dx, double dy, const DeskEditorPlot& plot);

    friend bool operator==(const DeskEditorHandle&, const DeskEditorHandle&) = default;
};

} // namespace tarvik
