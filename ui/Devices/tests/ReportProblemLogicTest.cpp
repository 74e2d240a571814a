// What a "Report" button hands the feedback window: the origin its QML names, with a trainer
// error's text, and a plain request for any other name.

#include "ReportProblemLogic.h"

#include "diagnostics/live/FeedbackWindowRequest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct Report {
    const char* name;
    const char* origin;
    const char* detail;
    std::optional<FeedbackOrigin> expected;
};

class ReportProblemLogicTest : public ::testing::TestWithParam<Report> {
protected:
    void TearDown() override { FeedbackWindowRequest::shared().clear(); }
};

TEST_P(ReportProblemLogicTest, AsksForTheWindowWithTheOriginItsButtonNames)
{
    const Report& report = GetParam();
    FeedbackWindowRequest& request = FeedbackWindowRequest::shared();
    // A stale origin from an earlier opener never rides along on a plain request.
    request.setOrigin(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "an earlier failure"});
    const int before = request.count();
    QSignalSpy opened(&request, &FeedbackWindowRequest::openRequested);

    ReportProblemLogic().report(QString::fromUtf8(report.origin), QString::fromUtf8(report.detail));

    EXPECT_EQ(request.origin(), report.expected);
    EXPECT_EQ(request.count(), before + 1);
    EXPECT_EQ(opened.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReportProblemLogicTest,
                         ::testing::Values(
                             Report {"TrainerError", "trainerError", "The trainer stopped answering",
                                     FeedbackOrigin {FeedbackOrigin::Kind::trainerError, "The trainer stopped answering"}},
                             // The last ride is the subject; a detail the button passes is not.
                             Report {"RideSummary", "rideSummary", "ignored", FeedbackOrigin {FeedbackOrigin::Kind::rideSummary, {}}},
                             Report {"Unknown", "help", "", std::nullopt},
                             Report {"Empty", "", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
