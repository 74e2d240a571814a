#include "ImageAllocationLimit.h"

#include <QImageReader>

#include <algorithm>
#include <mutex>

namespace tarvik {

namespace {

std::mutex& held()
{
    static std::mutex lock;
    return lock;
}

} // namespace

int ImageAllocationLimit::megabytesFor(long long pixels)
{
    constexpr long long megabyte = 1024 * 1024;
    constexpr long long largest = 1LL << 30; // pixels; more is no limit worth holding
    const long long bytes = std::clamp(pixels, 1LL, largest) * 8;
    return static_cast<int>((bytes + megabyte - 1) / megabyte);
}

ImageAllocationLimit::ImageAllocationLimit(long long pixels)
{
    held().lock();
    before = QImageReader::allocationLimit();
    // What the read allows, above Qt's own default too: a picture within the app's own pixel
    // limit must not be refused as unreadable for Qt's smaller one.
    QImageReader::setAllocationLimit(megabytesFor(pixels));
}

ImageAllocationLimit::~ImageAllocationLimit()
{
    QImageReader::setAllocationLimit(before);
    held().unlock();
}

} // namespace tarvik
