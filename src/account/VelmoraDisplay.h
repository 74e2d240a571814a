#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace tarvik {

// The window the app is shown in, as the backend hears of it in the "X-Velmora-Display" header.
// The window shell's zoom tracker is the only writer of `latest`; the backend client reads it
// from any thread.
struct VelmoraDisplay {
    enum class WindowState { normal, maximized, fullscreen };
    struct Size {
        double width = 0;
        double height = 0;
    };

    Size screen;
    double scale = 1;
    Size window;
    WindowState state = WindowState::normal;

    // "screen=1512x982; scale=2; window=1200x800; state=normal", or none when a size lies outside
    // 1...100000 or the scale outside 0.1...100.
    std::optional<std::string> header() const;

    // The last header text; none at launch and while the window is on no screen.
    static std::optional<std::string> latest();
    static void setLatest(std::optional<std::string> header);

private:
    static std::mutex& lock();
    static std::optional<std::string>& stored();
};

} // namespace tarvik
