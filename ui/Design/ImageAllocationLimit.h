#pragma once

namespace tarvik {

// Qt's image allocation limit (QImageReader::allocationLimit, one value for the whole process)
// held at what `pixels` pixels of up to 8 bytes need, for as long as this lives: a decoder then
// cannot set aside more than a picture of that size takes, whatever its header promised, and a
// picture of that size is not refused for Qt's own default limit (128 MB, less than a
// 36-megapixel photo takes). One is held at a time, so a read with a wider limit never lends it to
// another; hold it only around the read itself.
class ImageAllocationLimit {
public:
    explicit ImageAllocationLimit(long long pixels);
    ~ImageAllocationLimit();
    ImageAllocationLimit(const ImageAllocationLimit&) = delete;
    ImageAllocationLimit& operator=(const ImageAllocationLimit&) = delete;

    // The limit in whole megabytes that `pixels` pixels get.
    static int megabytesFor(long long pixels);

private:
    int before;
};

} // namespace tarvik
