// The two-choice confirmation as the rider answers it from the keyboard: Escape keeps, Return
// and Enter confirm, whatever held the keys before it showed; a dialog without a keep button
// leaves Escape alone; hidden, it answers nothing and the keys go back where they were.

#include "RideScreenFixture.h"

#include <QQmlExpression>

namespace tarvik::testing {
namespace {

const char* confirmHostBody = R"(Item {
    id: host
    width: 560; height: 420
    property bool asking: false
    property string keepTitle: "Keep editing"
    property int keeps: 0
    property int confirms: 0
    property int fieldReturns: 0
    Rectangle { anchors.fill: parent; color: Desk.bg }
    // What held the keys before the question: a field that takes Return itself.
    Item {
        objectName: "field"
        width: 10; height: 10
        Component.onCompleted: forceActiveFocus()
        Keys.onReturnPressed: host.fieldReturns++
    }
    Item {
        anchors.fill: parent
        visible: host.asking
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5) }
        DeskConfirmDialog {
            anchors.centerIn: parent
            height: implicitHeight
            title: "Discard changes?"
            message: "Your changes to Tempo have not been saved."
            keepTitle: host.keepTitle
            confirmTitle: "Discard"
            destructive: true
            onKeep: { host.keeps++; host.asking = false }
            onConfirm: { host.confirms++; host.asking = false }
        }
    }
})";

class ConfirmDialogView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(view.loadRide(QString::fromLatin1(confirmHostBody), {560, 420}), nullptr); }
    int count(const char* name) const { return view.root()->property(name).toInt(); }
    void ask()
    {
        view.root()->setProperty("asking", true);
        view.settle();
    }

    RideView view;
};

TEST_F(ConfirmDialogView, EscapeKeepsAndReturnOrEnterConfirms)
{
    struct Case {
        Qt::Key key;
        int keeps, confirms;
    };
    for (const Case c : {Case {Qt::Key_Escape, 1, 0}, Case {Qt::Key_Return, 0, 1}, Case {Qt::Key_Enter, 0, 1}}) {
        const int keeps = count("keeps"), confirms = count("confirms");
        ask();
        view.key(c.key);
        EXPECT_EQ(count("keeps") - keeps, c.keeps) << c.key;
        EXPECT_EQ(count("confirms") - confirms, c.confirms) << c.key;
        EXPECT_FALSE(view.root()->property("asking").toBool()) << c.key;
    }
    // Gone, the dialog answers no key; the field that held them before has them back.
    view.key(Qt::Key_Return);
    EXPECT_EQ(count("confirms"), 2);
    EXPECT_EQ(count("fieldReturns"), 1);
    EXPECT_TRUE(view.item("field")->hasActiveFocus());
}

TEST_F(ConfirmDialogView, WithoutAKeepButtonEscapeAnswersNothing)
{
    view.root()->setProperty("keepTitle", QString());
    ask();
    EXPECT_FALSE(view.item("confirmKeep")->isVisible());
    view.key(Qt::Key_Escape);
    EXPECT_EQ(count("keeps"), 0);
    EXPECT_TRUE(view.root()->property("asking").toBool());
    view.key(Qt::Key_Return);
    EXPECT_EQ(count("confirms"), 1);
}

TEST_F(ConfirmDialogView, PicturesInBothAppearances)
{
    ask();
    view.keepPicture(QStringLiteral("confirm-dialog-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("confirm-dialog-dark"));
}

} // namespace
} // namespace tarvik::testing
