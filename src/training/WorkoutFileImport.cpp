/*
 * Reads a workout file into memory under a size limit and turns its bytes into a workout plus the
 * ZWO text to keep. `readFile` delivers the bytes and `convert` picks a reader by extension. ZWO
 * input leaves `convert` early with its text unchanged, while the ERG, MRC and FIT readers share
 * the tail that validates, encodes and parses again.
 */
#include "training/WorkoutFileImport.h"

#include "training/CourseFileCodec.h"
#include "training/FITWorkoutCodec.h"
#include "training/UnicodeText.h"
#include "training/WorkoutFileError.h"
#include "training/WorkoutFileFormat.h"
#include "training/WorkoutRepositoryError.h"
#include "training/ZWOCodec.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::WorkoutFileImport {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file, std::size_t limit)
{
    // Non-blocking, so a named pipe in the file's place cannot hold the app until a writer comes.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw WorkoutRepositoryError::unsupportedFile(std::string("the selected file could not be opened (") + std::strerror(errno) + ")");
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {fd};
    struct stat status {};
    // Asks the open descriptor, not the path, so the answer is about the very file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw WorkoutRepositoryError::unsupportedFile("the selected item is not a regular file");
    // The sign is tested first, because a negative size would become a huge number in the unsigned
    // cast.
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit)
        throw WorkoutFileError("Workout file is too large.");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // An interrupted read is simply repeated. EAGAIN can occur because the descriptor is
            // non-blocking.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw WorkoutRepositoryError::unsupportedFile(std::string("the selected file could not be read (") + std::strerror(errno) + ")");
        }
        if (n == 0)
            break;
        // Tested before the insert, so `bytes` never grows past `limit`.
        if (bytes.size() + static_cast<std::size_t>(n) > limit)
            throw WorkoutFileError("Workout file is too large.");
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

ConvertedWorkoutFile convert(std::string_view filename, std::span<const std::uint8_t> data,
                             std::optional<int> riderFTP)
{
    // Only the last path component names the file: a name handed in with directories (or "..")
    // must never become the name the library stores the file under.
    const std::size_t slash = filename.rfind('/');
    const std::string_view lastComponent = slash == std::string_view::npos ? filename : filename.substr(slash + 1);

    const std::size_t dot = lastComponent.rfind('.');
    std::optional<WorkoutFileFormat> format;
    // A name without a dot leaves `format` empty and is refused below, as is one that ends in a
    // dot.
    if (dot != std::string_view::npos) {
        std::string extension(lastComponent.substr(dot + 1));
        for (char& ch : extension) {
            // Lowers ASCII letters by hand, so the result does not depend on the locale.
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        }
        format = parseWorkoutFileFormat(extension);
    }
    if (!format) throw WorkoutRepositoryError::unsupportedFile("only .zwo, .erg, .mrc and .fit files are supported");
    if (data.size() > maximumFileBytes) throw WorkoutFileError("Workout file is too large.");

    // A format was found, so `dot` is a real position here. " Easy spin .erg" gives "Easy spin",
    // which is passed to the readers and names the converted file.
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
        // UTF-8 is tried first because many UTF-8 texts would also decode as Windows-1252, with
        // wrong characters.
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

    // Must come before the encoding, so that no ZWO text is made from a workout outside the
    // limits.
    read.validate();
    std::string content = ZWOCodec::encode(read);
    Workout workout = ZWOCodec::parse(content);
    return {std::move(workout), baseName + ".zwo", std::move(content), assumedFTP};
}

} // namespace tarvik::WorkoutFileImport
