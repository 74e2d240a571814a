#pragma once

#include "design/FontWeight.h"
#include "design/VelmoraFace.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tarvik {

// The app's faces: registers the font files bundled with the kit once per process and builds
// fonts from PostScript names through the face table of VelmoraFace. Sizes are fixed sizes in
// points (1 pt = 1 logical pixel); they do not follow a system text size.
class VelmoraFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Registers the shared faces (Geist, Geist Mono, Bricolage Grotesque), at most once per
    // process. Call after the application object exists and before the first window. A missing
    // or unreadable file is skipped silently; the others are still registered.
    static void registerOnce();
    // The display face of desktop titles, registered on its first use.
    static void registerDisplayOnce();

    static QString postScriptName(FontWeight weight, bool mono);
    // A font for a face of the table at a size; registers that face's group first. A name the
    // table does not know gives the default face at that size.
    static QFont font(const FontSpec& fontSpec);
    static QFont font(const QString& postScriptName, double size);
    // The same font with equal-width digits: its face's tabular figures (Geist's, or the display
    // face's for a title) stand in for its proportional ones (a count or a length then keeps its
    // width as its digits change); the other characters keep the font's own face.
    static QFont withTabularDigits(const QFont& font);

    // For QML: `font: VelmoraFont.face("Geist-SemiBold", 13)`.
    Q_INVOKABLE QFont face(const QString& postScriptName, qreal size) const { return font(postScriptName, size); }
    // For QML: `font: VelmoraFont.tabular(VelmoraFont.face("Geist-Medium", 12))`.
    Q_INVOKABLE QFont tabular(const QFont& font) const { return withTabularDigits(font); }
    // The PostScript name for a weight (Font.Normal, Font.DemiBold, ...) in the text or mono face.
    Q_INVOKABLE QString name(int weight, bool mono) const
    {
        return postScriptName(static_cast<FontWeight>(weight), mono);
    }

    static VelmoraFont* create(QQmlEngine*, QJSEngine*) { return new VelmoraFont; }
};

} // namespace tarvik
