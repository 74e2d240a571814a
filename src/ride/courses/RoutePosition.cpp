#include "ride/courses/RoutePosition.h"

#include "ride/courses/DecimalSymbols.h"

namespace tarvik {

std::string RoutePosition::gradeText() const
{
    return gradeText(DecimalSymbols::display());
}

std::string RoutePosition::gradeText(const DecimalSymbols& symbols) const
{
    std::string text = symbols.decimal(grade * 100, 1);
    // decimal() writes every zero result without a sign, so only a real rise gets the plus.
    if (text != symbols.decimal(0, 1) && text.find(symbols.minusSign) != 0)
        text.insert(0, symbols.plusSign);
    return text;
}

} // namespace tarvik
