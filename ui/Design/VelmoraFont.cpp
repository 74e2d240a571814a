#include "VelmoraFont.h"

#include <QFontDatabase>
#include <QLoggingCategory>

#include <cmath>
#include <mutex>

namespace tarvik {

Q_LOGGING_CATEGORY(fontLog, "tarvik.fonts")

namespace {

void registerGroup(VelmoraFace::Group group)
{
    for (const auto& face : VelmoraFace::all()) {
        if (face.group != group)
            continue;
        const QString file = QStringLiteral(":/qt/qml/Tarvik/Design/fonts/") +
                             QString::fromUtf8(face.file.data(), static_cast<qsizetype>(face.file.size()));
        // A failed registration is not an error the rider could act on; the face name still
        // selects the nearest installed face.
        if (QFontDatabase::addApplicationFont(file) < 0)
            qCDebug(fontLog) << "font not registered:" << file;
    }
}

} // namespace

void VelmoraFont::registerOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { registerGroup(VelmoraFace::Group::shared); });
}

void VelmoraFont::registerDisplayOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { registerGroup(VelmoraFace::Group::display); });
}

QString VelmoraFont::postScriptName(FontWeight weight, bool mono)
{
    registerOnce();
    return QString::fromStdString(VelmoraFace::postScriptName(weight, mono));
}

QFont VelmoraFont::font(const FontSpec& fontSpec)
{
    QFont result;
    if (const VelmoraFace* face = VelmoraFace::find(fontSpec.face)) {
        if (face->group == VelmoraFace::Group::display)
            registerDisplayOnce();
        else
            registerOnce();
        result.setFamily(QString::fromUtf8(face->family.data(), static_cast<qsizetype>(face->family.size())));
        result.setWeight(static_cast<QFont::Weight>(face->weight));
        result.setItalic(face->italic);
    }
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSpec.size))));
    return result;
}

QFont VelmoraFont::font(const QString& postScriptName, double size)
{
    return font(FontSpec {postScriptName.toStdString(), size});
}

QFont VelmoraFont::withTabularDigits(const QFont& font)
{
    registerOnce();
    QFont result = font;
    // Each face takes its own figures: the display face's for a title, Geist's otherwise.
    const bool display = font.family() == QLatin1String(VelmoraFace::displayFamily.data(), VelmoraFace::displayFamily.size());
    if (display)
        registerDisplayOnce();
    const auto& family = display ? VelmoraFace::displayTabularDigitsFamily : VelmoraFace::tabularDigitsFamily;
    // Families are tried character by character: the digits face has only the digits.
    result.setFamilies({QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())), font.family()});
    return result;
}

} // namespace tarvik
