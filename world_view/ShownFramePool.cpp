#include "ShownFramePool.h"

#include <algorithm>

namespace tarvik {

std::shared_ptr<QImage> ShownFramePool::take(QSize size, QImage::Format format)
{
    // One free image of the size takes the frame; the other free ones, of another size or more
    // than the frames need now that fewer are held, go.
    std::shared_ptr<QImage> image;
    std::erase_if(held, [&](const std::shared_ptr<QImage>& i) {
        if (i.use_count() != 1)
            return false;
        if (!image && i->size() == size && i->format() == format) {
            image = i;
            return false;
        }
        return true;
    });
    if (image)
        return image;
    image = std::make_shared<QImage>(size, format);
    if (image->isNull())
        return nullptr;
    held.push_back(image);
    return image;
}

void ShownFramePool::dropUnused()
{
    std::erase_if(held, [](const std::shared_ptr<QImage>& image) { return image.use_count() == 1; });
}

} // namespace tarvik
