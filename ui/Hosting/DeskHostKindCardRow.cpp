/*
 * Copies one kind card into the value row QML reads.
 */
#include "DeskHostKindCardRow.h"

#include "hosting/DeskHostKindCard.h"

namespace tarvik {

DeskHostKindCardRow DeskHostKindCardRow::of(const DeskHostKindCard& card)
{
    // Filled by position in the row's declaration order; the card's name lands in the row's kind.
    return {QString::fromStdString(card.name), QString::fromStdString(card.title), QString::fromStdString(card.pitch),
            QString::fromStdString(card.icon), QString::fromStdString(card.tone), card.selected,
            card.enabled, QString::fromStdString(card.help), QString::fromStdString(card.accessibleName),
            card.soon};
}

} // namespace tarvik
