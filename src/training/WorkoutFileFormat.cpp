#include "training/WorkoutFileFormat.h"

namespace tarvik {

std::string_view toString(WorkoutFileFormat format)
{
    switch (format) {
    case WorkoutFileFormat::zwo: return "zwo";
    case WorkoutFileFormat::erg: return "erg";
    case WorkoutFileFormat::mrc: return "mrc";
    case WorkoutFileFormat::fit: return "fit";
    }
    return "zwo";
}

std::optional<WorkoutFileFormat> parseWorkoutFileFormat(std::string_view text)
{
    for (const WorkoutFileFormat format : allWorkoutFileFormats) {
        if (toString(format) == text) return format;
    }
    return std::nullopt;
}

std::vector<std::string> workoutFileFormatContentTypes()
{
    std::vector<std::string> types;
    for (std::size_t i = 0; i < allWorkoutFileFormats.size(); ++i) types.emplace_back("application/octet-stream");
    types.emplace_back("application/xml");
    return types;
}

} // namespace tarvik
