// The zones page's limit field as the rider types in it: a number is offered to its owner once,
// on Return or on leaving the field, and a refused or empty one shows the limit again.

#include "Testing/QmlViewHost.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

const QByteArray fieldBesideAnother = R"(
import QtQuick
import QtQuick.Controls
import Tarvik.Settings
Item {
    property int offers: 0
    property bool takes: true
    LimitField {
        objectName: "limit"
        value: 110
        commit: function(typed) { parent.offers += 1; return parent.takes }
    }
    TextField { objectName: "elsewhere"; x: 100; width: 80 }
}
)";

class LimitFieldViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.load(fieldBesideAnother, QSize(240, 60))) << host.errors.toStdString(); }

    void typeInto(const QString& text)
    {
        host.click(host.item("limit"));
        host.item("limit")->setProperty("text", text);
        host.settle();
    }

    QmlViewHost host;
};

TEST_F(LimitFieldViewTest, ATakenNumberIsOfferedOnceThoughTheFieldIsLeftAfterReturn)
{
    typeInto(QStringLiteral("120"));
    host.key(Qt::Key_Return);
    EXPECT_EQ(host.root->property("offers").toInt(), 1);

    // The owner's rows are rebuilt after a change, so the field may lose its focus before its
    // limit catches up: that is no second edit.
    host.click(host.item("elsewhere"));
    EXPECT_EQ(host.root->property("offers").toInt(), 1);
    EXPECT_EQ(host.item("limit")->property("text").toString(), QStringLiteral("120"));
}

TEST_F(LimitFieldViewTest, ARefusedNumberShowsTheLimitAgainAndATypedOneAfterItIsOffered)
{
    host.root->setProperty("takes", false);
    typeInto(QStringLiteral("150"));
    host.key(Qt::Key_Return);
    EXPECT_EQ(host.root->property("offers").toInt(), 1);
    EXPECT_EQ(host.item("limit")->property("text").toString(), QStringLiteral("110"));

    host.root->setProperty("takes", true);
    typeInto(QStringLiteral("130"));
    host.click(host.item("elsewhere"));
    EXPECT_EQ(host.root->property("offers").toInt(), 2) << "leaving the field offers what it holds";
}

} // namespace
} // namespace tarvik::testing
