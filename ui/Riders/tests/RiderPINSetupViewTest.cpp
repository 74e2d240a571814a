// The PIN setup sheet when the PIN cannot be saved: the reason, a sentence or two, wraps on the
// sheet under the boxes instead of running off its edges.

#include "Testing/QmlViewHost.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(RiderPINSetupView, AReasonThePINWasNotSavedWrapsOnTheSheet)
{
    QmlViewHost view;
    // No rider accounts to save into: the second entry is answered with why.
    ASSERT_TRUE(view.load("import QtQuick\nimport Tarvik.Design\nimport Tarvik.Riders\n"
                          "Rectangle {\n"
                          "  color: VelmoraPalette.canvas\n"
                          "  RiderPINSetup { objectName: 'sheet'; anchors.centerIn: parent; accounts: null; riderID: 'ana' }\n"
                          "}",
                          {520, 480}))
        << view.errors.toStdString();
    for (const QString& warning : view.warnings)
        ADD_FAILURE() << warning.toStdString();
    for (const int key : {Qt::Key_2, Qt::Key_5, Qt::Key_8, Qt::Key_0, Qt::Key_2, Qt::Key_5, Qt::Key_8, Qt::Key_0})
        view.key(key);

    QQuickItem* message = view.visibleItem("pinSetupMessage");
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->property("text").toString().startsWith(QStringLiteral("This device's riders could not be read.")));
    QQuickItem* sheet = view.item("sheet");
    const QRectF box = message->mapRectToItem(sheet, QRectF(0, 0, message->width(), message->height()));
    EXPECT_GT(message->property("lineCount").toInt(), 1) << "the reason takes more than one line";
    EXPECT_LE(message->property("contentWidth").toReal(), message->width() + 0.5) << "no line runs past the column";
    EXPECT_GE(box.left(), 0) << "and the column lies on the sheet";
    EXPECT_LE(box.right(), sheet->width());
    view.grabBoth(QStringLiteral("pin-setup-not-saved"));
}

} // namespace
} // namespace tarvik::testing
