#include "training/WorkoutFileImport.h"

#include "training/CourseFileCodec.h"
#include "training/FITWorkoutCodec.h"
#include "training/UnicodeText.h"
#include "training/WorkoutFileError.h"
#include "training/WorkoutFileFormat.h"
#include "training/WorkoutRepositoryError.h"
#include "training/ZWOCodec.h"

namespace tarvik::WorkoutFileImport {

ConvertedWorkoutFile convert(std::string_view filename, std::span<const std::uint8_t> data,
                             std::optional<int> riderFTP)
{
    // Only the last path component names the file: a name handed in with directories (or "..")
    // must never become the name the library stores the file under.
    const std::size_t slash = filename.rfind('/');
    const std::string_view lastComponent = slash == std::string_view::npos ? filename : filename.substr(slash + 1);

    const std::size_t dot = lastComponent.rfind('.');
    std::optional<WorkoutFileFormat> format;
    if (dot != std::string_view::npos) {
        std::string extension(lastComponent.substr(dot + 1));
        for (char& ch : extension) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        }
        format = parseWorkoutFileFormat(extension);
    }
    if (!format) throw WorkoutRepositoryError::unsupportedFile("only .zwo, .erg, .mrc and .fit files are supported");
    if (data.size() > maximumFileBytes) throw WorkoutFileError("Workout file is too large.");

    const std::string baseName(trimWhitespaceAndNewlines(lastComponent.substr(0, dot)));
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());

    std::optional<int> assumedFTP;
    Workout read;
    switch (*format) {
    case WorkoutFileFormat::zwo: {
        if (!isValidUtf8(bytes)) throw WorkoutRepositoryError::unsupportedFile("the selected file is not UTF-8 text");
        Workout workout = ZWOCodec::parse(bytes);
        return {std::move(workout), std::string(lastComponent), std::string(bytes), std::nullopt};
    }
    case WorkoutFileFormat::erg:
    case WorkoutFileFormat::mrc: {
        std::optional<std::string> text;
        if (isValidUtf8(bytes)) {
            text = std::string(bytes);
        } else {
            text = decodeWindows1252(bytes);
        }
        if (!text) throw WorkoutRepositoryError::unsupportedFile("the selected file is not text");
        auto result = CourseFileCodec::parse(*text, baseName, *format == WorkoutFileFormat::mrc, riderFTP);
        read = std::move(result.workout);
        assumedFTP = result.assumedFTP;
        break;
    }
    case WorkoutFileFormat::fit: {
        auto result = FITWorkoutCodec::parse(data, baseName, riderFTP);
        read = std::move(result.workout);
        assumedFTP = result.assumedFTP;
        break;
    }
    }

    read.validate();
    std::string content = ZWOCodec::encode(read);
    Workout workout = ZWOCodec::parse(content);
    return {std::move(workout), baseName + ".zwo", std::move(content), assumedFTP};
}

} // namespace tarvik::WorkoutFileImport
