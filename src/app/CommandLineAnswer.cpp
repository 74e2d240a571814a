/*
 * Scans the arguments from left to right and returns at the first help or version option. The help
 * is a fixed text followed by the recognised options; nothing is printed here, the caller gets the
 * text.
 */
#include "app/CommandLineAnswer.h"

#include "diagnostics/ReviewFlags.h"

namespace tarvik {

namespace {

std::string helpText()
{
    std::string text =
        "Usage: tarvik [options] [file or tarvik:// link ...]\n"
        "\n"
        "Indoor cycling training. Workout files (.zwo, .erg, .mrc, .fit) and tarvik:// links named\n"
        "here are opened in the running app when there is one.\n"
        "\n"
        "Options:\n"
        "  --help                 show this text and quit\n"
        "  --version              show the version and quit\n"
        "  --self-test            start offscreen-ready, load the riders and quit\n"
        "  --ui-test-kit-gallery  show the design kit gallery\n";
    // Read from the list itself, so an option added there appears in the help without an edit
    // here.
    for (const auto& option : ReviewFlags::recognisedOptions())
        text += "  --" + std::string(option) + "\n";
    return text;
}

} // namespace

std::optional<std::string> CommandLineAnswer::text(const std::vector<std::string_view>& arguments,
                                                   std::string_view versionAndBuild)
{
    // Index 0 is the program's own name; an empty list never enters the loop and gives none.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const auto argument = arguments[i];
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return helpText();
        if (argument == "--version")
            return "tarvik " + std::string(versionAndBuild) + "\n";
    }
    return std::nullopt;
}

} // namespace tarvik
