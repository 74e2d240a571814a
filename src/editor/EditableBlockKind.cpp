/*
 * Maps block kinds to and from text through one table, so both directions agree; a new kind needs
 * a row here and a larger table size.
 */
#include "editor/EditableBlockKind.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<EditableBlockKind, 4> rawValues {{{
    {EditableBlockKind::steady, "steady"},
    {EditableBlockKind::ramp, "ramp"},
    {EditableBlockKind::interval, "interval"},
    {EditableBlockKind::freeRide, "freeRide"},
}}};

} // namespace

std::string_view toString(EditableBlockKind kind)
{
    return rawValues.toString(kind);
}

std::optional<EditableBlockKind> parseEditableBlockKind(std::string_view text)
{
    return rawValues.find(text);
}

} // namespace tarvik
