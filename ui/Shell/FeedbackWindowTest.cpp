#include "FeedbackWindowLogic.h"
#include "tests/ShellFixture.h"

#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QDir>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing::ShellWindow;
using testing::TestAccounts;

QQuickWindow* openFeedback(ShellWindow& main)
{
    QVariant opened;
    QMetaObject::invokeMethod(main.window(), "openWindow", Q_RETURN_ARG(QVariant, opened), Q_ARG(QVariant, "feedback"));
    main.settle();
    return qvariant_cast<QQuickWindow*>(opened);
}

QQuickItem* find(QQuickItem* from, const QString& name)
{
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = find(child, name))
            return found;
    }
    return nullptr;
}

// The text of a shown item of that name; empty when there is none.
QString textOf(QQuickWindow* window, const char* name)
{
    QQuickItem* item = find(window->contentItem(), QString::fromLatin1(name));
    return item && item->isVisible() ? item->property("text").toString() : QString();
}

void save(QQuickWindow* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TARVIK_TEST_OUTPUT", QStringLiteral("."));
    QDir().mkpath(folder);
    const QImage shot = window->grabWindow();
    EXPECT_FALSE(shot.isNull());
    shot.save(folder + QLatin1Char('/') + name);
}

TEST(FeedbackWindow, AReportRequestShowsItsOriginAndSendsItWithTheRidersDiagnostics)
{
    std::vector<RideFeedback> sent;
    FeedbackWindowLogic::submit() = [&sent](const RideFeedback& report) { sent.push_back(report); };
    TestAccounts accounts;
    RiderProfile ana = testing::rider("ana");
    ana.signedIn = true; // a signed-in rider row gives the sender without a live session
    ShellWindow main(accounts.make({ana}));
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "The trainer did not answer."});
    QQuickWindow* window = openFeedback(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(window, "feedbackTitle"), QStringLiteral("Submit Feedback"));
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QStringLiteral("Trainer problem"));
    save(window, QStringLiteral("feedback-window-light.png"));
    main.appearanceSettings().setChoice(QStringLiteral("dark"));
    main.settle();
    save(window, QStringLiteral("feedback-window-dark.png"));
    main.appearanceSettings().setChoice(QStringLiteral("light"));

    auto* logic = qobject_cast<FeedbackWindowLogic*>(window->property("logic").value<QObject*>());
    ASSERT_NE(logic, nullptr);
    RideFeedbackModel* model = logic->model();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(model->sender());
    EXPECT_EQ(model->sender()->email, ana.email);
    model->setMessage("  It stops mid-interval.  ");
    model->send();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(model->isQueued());
    EXPECT_EQ(sent[0].message, "It stops mid-interval.");
    ASSERT_TRUE(sent[0].diagnostics);
    EXPECT_NE(sent[0].diagnostics->find("install_id="), std::string::npos);
    EXPECT_NE(sent[0].diagnostics->find("[devices]\ntrainer_link="), std::string::npos);
    EXPECT_NE(sent[0].diagnostics->find("\nopened_from=trainer_error: The trainer did not answer."), std::string::npos);
    ASSERT_TRUE(sent[0].log);
    EXPECT_EQ(sent[0].log->rfind("[summary]\n", 0), 0u);

    // A later request while the window is shown moves it to the new origin; closing spends it.
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}});
    main.settle();
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QStringLiteral("About your last ride"));
    window->close();
    main.settle();
    EXPECT_FALSE(FeedbackWindowRequest::shared().origin());
    FeedbackWindowLogic::submit() = {};
}

TEST(FeedbackWindow, APlainOpeningShowsNoOrigin)
{
    TestAccounts accounts;
    ShellWindow main(accounts.make({testing::rider("ana")}));
    QQuickWindow* window = openFeedback(main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(textOf(window, "feedbackOrigin"), QString());
    window->close();
}

} // namespace
} // namespace tarvik
