#include "app/CacheRoot.h"

#include "foundation/PrivateFiles.h"

#include <QStandardPaths>

namespace tarvik {

std::filesystem::path CacheRoot::folder()
{
    // The folder Qt's own caches go under (its QML disk cache is CacheLocation, the organisation's
    // folder here), so the root is the one Qt would make.
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString()) / "tarvik";
}

void CacheRoot::makePrivate(std::error_code& error)
{
    PrivateFiles::createFolder(folder(), error);
}

} // namespace tarvik
