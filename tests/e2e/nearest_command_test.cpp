/*
 * Runs the program with --nearest and one position per case, then checks its exit code and what it
 * wrote. The parameter table at the end drives a single test body, which branches on the expected
 * exit code: a success is judged by standard output, a failure by standard error.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/nimbrel_program.h"

namespace nimbrel {
namespace {

using testing_support::IsolatedEnvironment;
using testing_support::RunNimbrel;

struct NearestCase {
    const char* position;
    int exitCode;
    const char* output;  // the start of the printed line; for a failure, a part of the message
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its position
// instead of dumping the bytes of the struct.
void PrintTo(const NearestCase& c, std::ostream* out) { *out << c.position; }

class NearestCommandTest : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestCommandTest, PrintsTheNearestReportingStationOfTheBuiltInDirectory)
{
    QTemporaryDir home;
    const auto run = RunNimbrel({"--nearest", GetParam().position}, IsolatedEnvironment(home));
    // An ASSERT, because the exit code and output of a run that did not finish prove nothing.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.standardError.toStdString();
    const QString expected = QString::fromUtf8(GetParam().output);
    if (GetParam().exitCode == 0) {
        EXPECT_TRUE(run.standardOutput.startsWith(expected)) << run.standardOutput.toStdString();
        // One newline means a single line, and four tabs split it into five fields. The expected
        // texts end before the last field or earlier, so its value stays open.
        EXPECT_EQ(run.standardOutput.count(u'\n'), 1);
        EXPECT_EQ(run.standardOutput.count(u'\t'), 4);
    } else {
        EXPECT_TRUE(run.standardOutput.isEmpty());
        EXPECT_TRUE(run.standardError.contains(expected)) << run.standardError.toStdString();
    }
}

// The last two rows must fail: latitude 91 lies beyond the pole, and a place name is not a pair of
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Places, NearestCommandTest,
    testing::Values(NearestCase{"45.6721,-118.7886", 0,
                                "KPDT\tPendleton Municipal Airport\tOR\tUnited States\t"},
                    NearestCase{"30.0802,-94.1266", 0,
                                "KBPT\tSoutheast Texas Rgnl Airport\tTX\tUnited States\t"},
                    NearestCase{"41.8781,-87.6298", 0, "KMDW\tChicago Midway Airport\tIL\t"},
                    NearestCase{"33.1029,-86.7536", 0, "KEET\t"},
                    NearestCase{"63.7467,-68.5170", 0, "CYFB\tIqaluit\tNU\tCanada\t"},
                    NearestCase{"55.7596,-120.2353", 0, "CYDQ\tDawson Creek Airport\tBC\tCanada\t"},
                    NearestCase{"-33.9,151.2", 0, "YSSY\t"},
                    NearestCase{"91,0", 1, "off the globe"},
                    NearestCase{"Pendleton", 1, "is no position"}));

}  // namespace
}  // namespace nimbrel
