#pragma once

namespace tarvik {

// Whether this desktop has a web browser to show a page in. The desktop services start xdg-open
// and count that as opened; xdg-open then finds the browser (the desktop's handler for https
// links, $BROWSER, or a browser it knows on the PATH) and, without one, fails after the fact
// with nothing on screen. So a page link asks first: false only where xdg-open stands alone.
// Where there is no xdg-open at all the desktop services look for a browser themselves and say
// so, and this answers true to let them.
namespace DesktopBrowser {

bool available();

} // namespace DesktopBrowser

} // namespace tarvik
