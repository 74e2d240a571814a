/*
 * Works out how one digit box looks, a refusal's tone taking precedence over focus.
 */
#include "RiderPINBox.h"

namespace tarvik {

RiderPINBox RiderPINBox::of(int index, bool focused, int typedCount, bool refused)
{
    // With 2 digits typed, box 2 is next, counting from 0.
    const bool next = index == typedCount && focused;
    RiderPINBox box;
    if (refused) {
        box.tone = QStringLiteral("danger");
        box.width = next ? 2 : 1;
    } else if (next) {
        box.tone = QStringLiteral("brand");
        box.width = 2;
    }
    box.filled = index < typedCount;
    return box;
}

} // namespace tarvik
