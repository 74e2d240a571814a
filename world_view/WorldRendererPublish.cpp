// A drawn frame handed over: copied out of the world through the pool of images the scene graph
// shows, into the mailbox with the riders' name tags, and logged when asked for.

#include "WorldRenderer.h"

#include "CleanPageRelease.h"
#include "ShownFrame.h"

#include <QLoggingCategory>

#include <cstdio>

#include <malloc.h>
#include <unistd.h>

#include "CleanPageRelease.h"

namespace tarvik {

Q_DECLARE_LOGGING_CATEGORY(frameLog)
Q_DECLARE_LOGGING_CATEGORY(passLog)

namespace {

// The process's resident megabytes, or −1 where the system does not say.
double residentMegabytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm)
        return -1;
    long size = 0, resident = -1;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : -1;
}

} // namespace

std::shared_ptr<QImage>* WorldRenderer::freePoolImage(uint32_t width, uint32_t height)
{
    for (auto& p : pool) {
        if (p && p.use_count() != 1)
            continue;
        if (!p || p->width() != int(width) || p->height() != int(height)) {
            p = std::make_shared<QImage>(int(width), int(height), QImage::Format_RGBA8888_Premultiplied);
            // A fresh image: a frame writes all its rows.
            poolRows[size_t(&p - pool.data())] = int(height);
        }
        return &p;
    }
    return nullptr;
}

void WorldRenderer::dropFreePoolImages(const std::shared_ptr<QImage>* keep)
{
    for (auto& p : pool)
        if (&p != keep && p && p.use_count() == 1)
            p.reset();
}

std::shared_ptr<QImage> WorldRenderer::copyThroughPool(VwWorld* world, uint32_t width, uint32_t height, bool opaque,
                                                       VwFrameInfo& info)
{
    std::shared_ptr<QImage>* slot = freePoolImage(width, height);
    if (!slot)
        return nullptr;
    int& rows = poolRows[size_t(slot - pool.data())];
    QImage& image = **slot;
    if (image.isNull())
        return nullptr;
    ShownFrame::asWritten(image);
    const int32_t r = vw_world_frame_copy(world, lastSequence, image.bits(), size_t(image.sizeInBytes()),
                                          size_t(image.bytesPerLine()), &info);
    if (r != 0)
        return nullptr;
    // A CPU device below full render scale hands over its smaller scene: the view stretches it
    // over its rectangle, as the world's own stretch would have, for a fraction of the cost.
    std::shared_ptr<QImage> frame = *slot;
    if (info.width > 0 && info.height > 0 && (info.width < width || info.height < height)) {
        const QSize reduced(int(info.width), int(info.height));
        if (framesForCPUScene) {
            // Into an image an earlier frame of this size left, nobody showing it any more.
            frame = reducedPool.take(reduced, ShownFrame::shownFormat(opaque));
            if (!frame)
                return nullptr;
            lastReducedSize = reduced;
            ShownFrame::copyInto(image, reduced.width(), reduced.height(), opaque, *frame);
            // The rows a full frame wrote below the reduced one's are not read again.
            if (rows > reduced.height()) {
                ShownFrame::forgetRowsFrom(image, reduced.height());
                rows = reduced.height();
            }
        } else {
            frame = std::make_shared<QImage>(image.copy(0, 0, reduced.width(), reduced.height()));
        }
        // Only this pool image takes such copies: the others, written at full scale and no
        // longer shown, go (megabytes each), and come back should the full frame return.
        dropFreePoolImages(slot);
    } else if (framesForCPUScene) {
        ShownFrame::toShown(image, opaque);
        rows = int(height);
        reducedPool.dropUnused();
        lastReducedSize = {};
    }
    return frame;
}

bool WorldRenderer::publishFrame(VwWorld* world, uint32_t width, uint32_t height)
{
    const bool opaque = !style.clearBackdrop;
    VwFrameInfo info {};
    std::shared_ptr<QImage> frame;
    // A CPU device's reduced scene goes straight into an image of the size the last one had: no
    // full-size image to copy it out of again (megabytes of the frame's rows, and a copy a frame).
    // The first one, one of another size and a full frame go through the pool below.
    if (framesForCPUScene && !lastReducedSize.isEmpty()) {
        frame = reducedPool.take(lastReducedSize, ShownFrame::shownFormat(opaque));
        if (!frame)
            return false;
        ShownFrame::asWritten(*frame);
        const int32_t r = vw_world_frame_copy(world, lastSequence, frame->bits(), size_t(frame->sizeInBytes()),
                                              size_t(frame->bytesPerLine()), &info);
        if (r == 0 && int(info.width) == frame->width() && int(info.height) == frame->height()) {
            ShownFrame::toShown(*frame, opaque);
            dropFreePoolImages(nullptr);
        } else {
            // Left as the pool keeps it, to take the next frame of this size. A frame of another
            // size (too large for it, or smaller) is copied again, through the pool.
            frame->reinterpretAsFormat(ShownFrame::shownFormat(opaque));
            frame.reset();
            if (r != 0 && r != 2)
                return false;
            lastReducedSize = {};
        }
    }
    if (!frame) {
        frame = copyThroughPool(world, width, height, opaque, info);
        if (!frame)
            return false;
    }
    lastSequence = info.sequence;
    if (lastRender && !lastRender->cost && info.sequence >= lastRender->sequence) {
        lastRender->cost = cpuNow() - lastRender->cpuStart;
        qCDebug(frameLog, "frame %llu cost %.1f ms of CPU%s", static_cast<unsigned long long>(info.sequence),
                *lastRender->cost * 1000, lastRender->charged ? "" : " (before ready, not charged)");
    }
    if (trimsHeapAfter(++framesPublished)) {
        // What it gives back is what the frames since the last trim took and freed: on a CPU
        // device the software GPU's blocks of its scenes, which come back within a few frames.
        const double before = frameLog().isDebugEnabled() ? residentMegabytes() : -1;
        const double trimStart = now();
        malloc_trim(0);
        // After the start, on a CPU device whose world weighs the process's memory: the pages of
        // code and data only the start ran go too (see CleanPageRelease).
        const std::size_t released = memoryBudgeted && startEnded(framesPublished) ? CleanPageRelease::releaseNow() : 0;
        const double took = (now() - trimStart) * 1000;
        if (released > 0)
            qCDebug(frameLog, "%.0f MB of files' clean pages left the resident set", double(released) / 1024.0);
        if (before >= 0)
            qCDebug(frameLog, "heap trimmed in %.1f ms, %.0f MB given back", took, before - residentMegabytes());
    }
    ++framesShown;
    {
        std::lock_guard<std::mutex> hold(mailboxLock);
        mailboxFrame = frame;
        mailboxAppearance = appliedAppearance;
    }
    if (frameLog().isDebugEnabled()) {
        float scale = 1;
        const float gpu = vw_world_gpu_frame_ms(world, &scale);
        qCDebug(frameLog, "frame %llu published %ux%u, render scale %.2f, gpu %.1f ms, at %.0f m",
                static_cast<unsigned long long>(info.sequence), info.width, info.height, double(scale), double(gpu),
                lastDistance);
    }
    if (passLog().isDebugEnabled()) {
        char passes[512];
        if (vw_world_pass_times(world, passes, sizeof passes) > 0)
            qCDebug(passLog, "frame %llu passes: %s ms", static_cast<unsigned long long>(info.sequence), passes);
    }
    if (onFrameAvailable)
        onFrameAvailable();
    return true;
}

// The riders' name tags at their places this frame, into the mailbox when they changed, and
// the places to whoever asked for them.
void WorldRenderer::publishNameTags(const std::vector<VelmoraWorldRiderScreenPosition>& positions,
                                    const std::map<uint32_t, std::string>& names,
                                    const std::map<uint32_t, QImage>& flags,
                                    const std::map<uint32_t, std::string>& emotes, const std::set<uint32_t>& rookies,
                                    const Viewport& viewport, VelmoraWorldCamera camera,
                                    const std::function<void(const std::vector<VelmoraWorldRiderScreenPosition>&)>& callback)
{
    nameTags.update(positions, names, flags, emotes, rookies, QSizeF(viewport.width, viewport.height), viewport.scale,
                    static_cast<uint32_t>(camera) < 2);
    if (nameTags.changed()) {
        {
            std::lock_guard<std::mutex> hold(mailboxLock);
            mailboxTags = std::make_shared<const RiderNameTagLayers::Scene>(nameTags.scene());
        }
        if (onFrameAvailable)
            onFrameAvailable();
    }
    if (callback)
        postToMain([callback, positions] { callback(positions); });
}

} // namespace tarvik
