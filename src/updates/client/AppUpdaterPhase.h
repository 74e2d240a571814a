/*
 * Holds exactly one state of updating at a time in a variant, so data such as a version or
 * fraction exists only while its state does. Every case compares by value, which lets two phases
 * be told apart down to the download fraction.
 */
#pragma once

#include "updates/UpdateVersion.h"

#include <variant>

namespace tarvik {

// Where the app updater stands, as the rider sees it. Its cases carry what the texts show.
struct AppUpdaterPhase {
    enum class Unavailable { notConfigured,
                             moveToApplications };
    enum class Problem { check,
                         download,
                         verification,
                         preparation };

    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Checking {
        friend bool operator==(const Checking&, const Checking&) = default;
    };
    struct UpToDate {
        friend bool operator==(const UpToDate&, const UpToDate&) = default;
    };
    struct Downloading {
        UpdateVersion version;
        double fraction = 0;
        friend bool operator==(const Downloading&, const Downloading&) = default;
    };
    struct Preparing {
        UpdateVersion version;
        friend bool operator==(const Preparing&, const Preparing&) = default;
    };
    struct Ready {
        UpdateVersion version;
        friend bool operator==(const Ready&, const Ready&) = default;
    };

    // The initializer matters: without it the variant would start with its first alternative,
    // Unavailable, and a fresh phase would read as notConfigured instead of Idle.
    std::variant<Unavailable, Downloading, Preparing, Ready, Problem, Idle, Checking, UpToDate> value = Idle {};

    friend bool operator==(const AppUpdaterPhase&, const AppUpdaterPhase&) = default;
};

} // namespace tarvik
