/*
 * Maps workout file formats to their extension text and back through one table, and derives the
 * file dialog's name patterns and MIME types from the list of formats, so both lists grow with it.
 */
#include "training/WorkoutFileFormat.h"

#include "foundation/EnumTable.h"

#include <cctype>

namespace tarvik {

namespace {

constexpr EnumTable<WorkoutFileFormat, 4> rawValues {{{
    {WorkoutFileFormat::zwo, "zwo"},
    {WorkoutFileFormat::erg, "erg"},
    {WorkoutFileFormat::mrc, "mrc"},
    {WorkoutFileFormat::fit, "fit"},
}}};

} // namespace

std::string_view toString(WorkoutFileFormat format)
{
    return rawValues.toString(format);
}

std::optional<WorkoutFileFormat> parseWorkoutFileFormat(std::string_view text)
{
    return rawValues.find(text);
}

std::string workoutFileNamePatterns()
{
    std::string lower, upper;
    for (const WorkoutFileFormat format : allWorkoutFileFormats) {
        const std::string_view extension = toString(format);
        // The very first pattern gets no leading space. Each upper-case one does, so the two
        // halves join without a separator of their own.
        lower += (lower.empty() ? "*." : " *.") + std::string(extension);
        upper += " *.";
        // `std::toupper` is undefined for negative values, hence the cast to unsigned char first.
        for (const char c : extension) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return lower + upper;
}

std::vector<std::string> workoutFileFormatContentTypes()
{
    std::vector<std::string> types;
    for (std::size_t i = 0; i < allWorkoutFileFormats.size(); ++i) types.emplace_back("application/octet-stream");
    types.emplace_back("application/xml");
    return types;
}

} // namespace tarvik
