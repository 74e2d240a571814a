#pragma once

// Crafted images for the tests of the image readers, made in the test where they would be large
// as files: honest text chunks that inflate to megabytes, and a JPEG of thousands of scans.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace tarvik::crafted {

// The PNG chunk checksum.
inline quint32 pngCrc(const QByteArray& typeAndBody)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : typeAndBody) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray pngChunk(const char* type, const QByteArray& body)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngCrc(QByteArray(type) + body), crc.data());
    return out + type + body + crc;
}

inline QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// `png` with `count` well-formed zTXt chunks after its header, each `inflated` bytes of text
// once inflated (a few hundred bytes each as they stand).
inline QByteArray withTextChunks(const QByteArray& png, int count, int inflated)
{
    // zlib's stream without the four-byte length Qt puts before it.
    const QByteArray stream = qCompress(QByteArray(inflated, 'a'), 9).mid(4);
    QByteArray texts;
    for (int i = 0; i < count; ++i)
        texts += pngChunk("zTXt", "Comment" + QByteArray::number(i) + QByteArray(2, '\0') + stream);
    QByteArray out = png;
    out.insert(33, texts); // after the signature and IHDR
    return out;
}

// A progressive JPEG of `image` with its last scan repeated until it has `extra` more scans.
inline QByteArray withScans(const QImage& image, int extra)
{
    const QByteArray jpeg = encoded(image, "jpeg", true);
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (lastScan < 0 || end < lastScan)
        return {};
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    QByteArray out = jpeg.left(end);
    for (int i = 0; i < extra; ++i)
        out += scan;
    return out + QByteArray("\xFF\xD9", 2);
}

} // namespace tarvik::crafted
