/*
 * Builds a climb's display title; the overload without arguments passes on the display symbols, so
 * both follow the same fallback.
 */
#include "ride/courses/Climb.h"

#include "ride/courses/DecimalSymbols.h"

namespace tarvik {

std::string Climb::title() const
{
    return title(DecimalSymbols::display());
}

std::string Climb::title(const DecimalSymbols& symbols) const
{
    if (name)
        return *name;
    return "Climb at km " + symbols.decimal(startMeters / 1000, 1);
}

} // namespace tarvik
