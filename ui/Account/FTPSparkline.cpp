/*
 * Draws the rider's FTP history as one painted item and gives the same entries as spoken text.
 * Entries arrive through the app model, at once when it is set and again on its history signal, or
 * directly from a caller; either way they replace the stored list and ask for a repaint. Painting
 * takes its geometry from a layout made afresh for the present size, so nothing measured is kept
 * between paints. The order of drawing matters: baseline, shaded area, line, then dots and labels,
 * each lying over the one before.
 */
#include "FTPSparkline.h"

#include "Design/VelmoraFont.h"
#include "app/AppModel.h"
#include "desktop/FTPSparklineLayout.h"
#include "diagnostics/AppLocale.h"
#include "diagnostics/LocaleDates.h"
#include "foundation/StringTable.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace tarvik {

namespace {

// The day is the one in the computer's time zone, so one instant can fall on different dates on
// two computers.
QDate dayOf(const Date& date)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.unixSeconds() * 1000)).date();
}

} // namespace

FTPSparkline::FTPSparkline(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The colour properties are bound straight to their fields with no setter, so this signal is
    // what triggers the repaint after a style change.
    connect(this, &FTPSparkline::styleChanged, this, [this] { update(); });
    setAcceptedMouseButtons(Qt::NoButton);
}

FTPSparkline::~FTPSparkline() = default;

QObject* FTPSparkline::appModelObject() const
{
    return app.get();
}

void FTPSparkline::setAppModelObject(QObject* value)
{
    // The cast gives null for null and for any other type of object, and both leave the present
    // model in place.
    auto* found = qobject_cast<AppModel*>(value);
    if (!found || found == app.get())
        return;
    // The chart becomes a co-owner of the model, which must itself already be held by a shared
    // pointer for this call to work.
    app = found->shared_from_this();
    connect(app.get(), &AppModel::ftpHistoryChanged, this, [this] { setEntries(app->ftpHistory().entries); });
    // The signal reports only later changes, so the history as it stands is loaded here.
    setEntries(app->ftpHistory().entries);
}

void FTPSparkline::setEntries(std::vector<FTPEntry> value)
{
    shown = std::move(value);
    emit entriesChanged();
    update();
}

QString FTPSparkline::spokenValue() const
{
    QStringList parts;
    const QLocale locale = AppLocale::display();
    for (const FTPEntry& entry : shown) {
        const QString day = LocaleDates::text(dayOf(entry.date), LocaleDates::Style::abbreviated, locale);
        parts.push_back(QString::fromStdString(localizedText("%1$d watts on %2$@", entry.watts, day.toStdString())));
    }
    return parts.join(QStringLiteral(", "));
}

void FTPSparkline::paint(QPainter* painter)
{
    // No layout means nothing can be drawn, and the item stays blank; the code below relies on at
    // least one point.
    const auto layout = FTPSparklineLayout::make(shown, width(), height());
    if (!layout)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double base = layout->baseline();

    QPen dashed(baseline, 1);
    dashed.setDashPattern({3, 3});
    painter->setPen(dashed);
    painter->drawLine(QPointF(0, base), QPointF(w, base));

    QPainterPath line;
    const auto steps = layout->line();
    line.moveTo(steps.front().x, steps.front().y);
    for (std::size_t i = 1; i < steps.size(); ++i)
        line.lineTo(steps[i].x, steps[i].y);
    // A single entry has no later point to run to, so its line is carried on level to the right
    // inset.
    if (layout->points.size() == 1)
        line.lineTo(w - 6, steps.front().y);

    // The area is a copy closed along the baseline; the line itself stays open, or its stroke
    // would also run down both sides. At a width of 200 the area drops at x 194 and returns to x
    // 6.
    QPainterPath area = line;
    area.lineTo(w - 6, base);
    area.lineTo(6, base);
    area.closeSubpath();
    QLinearGradient shade(0, 18, 0, base);
    QColor top = accent;
    top.setAlphaF(0.2);
    QColor bottom = accent;
    bottom.setAlphaF(0.02);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    painter->fillPath(area, shade);

    QPen stroke(accent, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter->strokePath(line, stroke);

    const QFont latestFont = VelmoraFont::font(VelmoraFont::postScriptName(FontWeight::semibold, true), 15);
    const QFont otherFont = VelmoraFont::font(VelmoraFont::postScriptName(FontWeight::semibold, true), 13);
    const QLocale locale = AppLocale::display();
    const std::size_t n = layout->points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF centre(layout->x(i), layout->y(layout->points[i].watts));
        painter->setPen(QPen(accent, 2));
        painter->setBrush(dotFill);
        painter->drawEllipse(centre, 4, 4);
        if (!layout->labelled(i))
            continue;
        const bool last = i + 1 == n;
        const QString text = last ? QString::fromStdString(localizedText("%d W", layout->points[i].watts))
                                  : locale.toString(layout->points[i].watts);
        painter->setFont(last ? latestFont : otherFont);
        painter->setPen(last ? accent : label);
        const QFontMetricsF metrics(painter->font());
        const double textWidth = metrics.horizontalAdvance(text);
        // Labels are centred on their dot, except at the ends, where that could cross the edge. A
        // 40 wide label starts at 80 for a dot at x 100, but at 154 for the last dot at x 194. A
        // lone entry counts as last.
        double left = centre.x() - textWidth / 2;
        if (last)
            left = centre.x() - textWidth;
        else if (i == 0)
            left = centre.x();
        // Text is placed by its baseline, so taking off the descent puts the lowest part of the
        // letters 8 above the dot's centre, clear of its radius of 4.
        painter->drawText(QPointF(left, centre.y() - 8 - metrics.descent()), text);
    }

    painter->setFont(VelmoraFont::font(VelmoraFont::postScriptName(FontWeight::medium, false), 11));
    painter->setPen(axis);
    const QFontMetricsF metrics(painter->font());
    // Day, abbreviated month and two-digit year, in the locale's order.
    const auto dateText = [&locale](const FTPEntry& entry) { return LocaleDates::fields(QDateTime(dayOf(entry.date), QTime(12, 0)), "yyMMMd", locale); };
    // Centres the dates on the height h - 7. With h 100, ascent 10 and descent 3 the baseline is
    // 96.5, and the text spans 86.5 to 99.5 around 93.
    const double middle = h - 7 + (metrics.ascent() - metrics.descent()) / 2;
    painter->drawText(QPointF(0, middle), dateText(layout->points.front()));
    if (n > 1) {
        const QString end = dateText(layout->points.back());
        painter->drawText(QPointF(w - metrics.horizontalAdvance(end), middle), end);
    }
}

} // namespace tarvik
