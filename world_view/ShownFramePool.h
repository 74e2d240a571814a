#pragma once
// The reduced frames a CPU device hands over, kept for the next frames rather than allocated
// afresh each time: an image nobody else holds any more (the mailbox and the scene graph let go of
// it) takes the next frame of its size.
#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

namespace tarvik {

class ShownFramePool {
public:
    // An image of `size` and `format` nobody else holds, reused where one is free; the other
    // free images (of another size or format: the window or the scale changed; or more than
    // the frames held now need) go. Null where the image cannot be had.
    std::shared_ptr<QImage> take(QSize size, QImage::Format format);
    // The images nobody else holds go (the frames come at full size again, or the world went).
    void dropUnused();
    // The images held, in use or not.
    int images() const { return int(held.size()); }

private:
    std::vector<std::shared_ptr<QImage>> held;
};

} // namespace tarvik
