/*
 * Derives the stage's layout from the page size alone.
 */
#include "DeskSignInStage.h"

namespace tarvik {

DeskSignInStage DeskSignInStage::of(qreal pageWidth, qreal pageHeight)
{
    // Negated so that a NaN width counts as narrow too.
    if (!(pageWidth >= 1100))
        return {};
    // A page 1100 wide gives s = 520, logoX = 260 and a flare 494 wide.
    const qreal s = pageWidth - 580;
    const qreal flareWidth = 0.95 * s;
    const qreal flareHeight = 0.95 * s * 71 / 73;
    return {true, s, pageHeight, s / 2, 84.0, QRectF(s / 2 - flareWidth / 2, 0.56 * pageHeight - flareHeight / 2, flareWidth, flareHeight)};
}

} // namespace tarvik
