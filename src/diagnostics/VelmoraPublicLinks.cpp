/*
 * Builds web and mail links from bundle settings and gives nullopt when the setting is missing or
 * empty. The two page links share one helper that joins a path to the site root.
 */
#include "diagnostics/VelmoraPublicLinks.h"

namespace tarvik {

namespace {

std::optional<std::string> page(const Bundle& bundle, std::string_view path)
{
    auto site = bundle.string("TarvikWebsiteURL");
    if (!site || site->empty())
        return std::nullopt;
    // The setting may be written with or without a trailing slash.
    while (!site->empty() && site->back() == '/')
        site->pop_back();
    return *site + std::string(path);
}

} // namespace

std::optional<std::string> VelmoraPublicLinks::privacy(const Bundle& bundle)
{
    return page(bundle, "/privacy/");
}

std::optional<std::string> VelmoraPublicLinks::support(const Bundle& bundle)
{
    return page(bundle, "/support/");
}

std::optional<std::string> VelmoraPublicLinks::email(const Bundle& bundle)
{
    auto address = bundle.string("TarvikSupportEmail");
    if (!address || address->empty())
        return std::nullopt;
    return "mailto:" + *address;
}

} // namespace tarvik
