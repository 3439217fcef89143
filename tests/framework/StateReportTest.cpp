// The programs' state report, written where its variable names: a report
// that cannot be made or written is recorded with its cause, and the
// program goes on.

#include "framework/testhook/StateReport.h"
#include "platform/base/DroppedExceptions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

// The report named a folder (the system's refusal comes as an answer), and a
// writer that throws: each failure is one recorded line that says why.
TEST(StateReport, AReportThatFailsIsRecordedWithItsCause)
{
    const testsupport::TempDir dir;
    ASSERT_EQ(mkdir(dir.File("folder").c_str(), 0755), 0);
    // One report at a time: the signals are the process's.
    {
        NSHarrowen::CStateReport folder(dir.File("folder"), "the test's report");
        folder.Poll([](std::ostream& out) { out << "fact\n"; });
        EXPECT_EQ(platform::TakeDroppedExceptions(),
                  std::vector<std::string>{"dropped in writing the test's report: it is a folder, not a file"});
    }
    {
        NSHarrowen::CStateReport thrown(dir.File("report.txt"), "the test's report");
        thrown.Poll([](std::ostream&) { throw std::runtime_error("no facts"); });
        EXPECT_EQ(platform::TakeDroppedExceptions(),
                  std::vector<std::string>{"dropped in the test's report: std::runtime_error (no facts)"});
    }
    NSHarrowen::CStateReport written(dir.File("report.txt"), "the test's report");
    written.Poll([](std::ostream& out) { out << "fact\n"; });
    EXPECT_TRUE(platform::TakeDroppedExceptions().empty());
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("report.txt")), "serial 1\nfact\n");
}
