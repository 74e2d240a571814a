/*
 * Forwards opening, copying and dismissing of links to the one shared opener, and keeps just the
 * copied flag itself, which falls back to false whenever the opener reports a change in its
 * unopened link.
 */
#include "DeskLinks.h"

#include "account/client/DesktopLinkOpener.h"

namespace tarvik {

DeskLinks::DeskLinks()
{
    connect(&DesktopLinkOpener::shared(), &DesktopLinkOpener::unopenedChanged, this, [this] {
        copiedValue = false;
        emit changed();
    });
}

QString DeskLinks::unopened() const
{
    return DesktopLinkOpener::shared().unopened();
}

bool DeskLinks::privateWindow() const
{
    return DesktopLinkOpener::shared().unopenedPrivately();
}

void DeskLinks::open(const QUrl& url)
{
    DesktopLinkOpener::shared().open(url);
}

void DeskLinks::copy()
{
    DesktopLinkOpener::shared().copy();
    // Set after the copy, so a change signal raised during it cannot reset the flag; false when no
    // link is shown.
    copiedValue = !unopened().isEmpty();
    emit changed();
}

void DeskLinks::dismiss()
{
    DesktopLinkOpener::shared().dismiss();
}

} // namespace tarvik
