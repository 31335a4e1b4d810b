#include "startup/command_line.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct LongOptionCase {
    QStringList arguments;
    LongOption option;
    QSize desktopSize;
    QString snapshotPath;
    bool failed;
};

void PrintTo(const LongOptionCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

class LongOptionTest : public testing::TestWithParam<LongOptionCase> {};

TEST_P(LongOptionTest, ReadsOptionAndArguments)
{
    const LongOptionCase& c = GetParam();
    const LongCommand command = ReadLongOptions(c.arguments);
    EXPECT_EQ(!command.error.isEmpty(), c.failed) << command.error.toStdString();
    if (!c.failed) {
        EXPECT_EQ(command.option, c.option);
        EXPECT_EQ(command.desktopSize, c.desktopSize);
        EXPECT_EQ(command.snapshotPath, c.snapshotPath);
    }
}

using enum LongOption;
const QSize defaultSize = DefaultSnapshotSize;

INSTANTIATE_TEST_SUITE_P(
    CommandLines, LongOptionTest,
    testing::Values(
        LongOptionCase{{}, None, defaultSize, {}, false},
        LongOptionCase{{"/s"}, None, defaultSize, {}, false},
        LongOptionCase{{"-s"}, None, defaultSize, {}, false},
        LongOptionCase{{"--version"}, Version, defaultSize, {}, false},
        LongOptionCase{{"--help"}, Help, defaultSize, {}, false},
        LongOptionCase{{"--settings"}, Settings, defaultSize, {}, false},
        LongOptionCase{{"--snapshot", "a.png"}, Snapshot, defaultSize, "a.png", false},
        LongOptionCase{
            {"--snapshot", "a.png", "--size", "800x600"}, Snapshot, {800, 600}, "a.png", false},
        LongOptionCase{
            {"--snapshot", "a.png", "--size", "16384x1"}, Snapshot, {16384, 1}, "a.png", false},
        LongOptionCase{{"--snapshot"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "--size", "800x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "0x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "16385x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "800*600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "-800x600"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "--size", "800x"}, None, {}, {}, true},
        LongOptionCase{{"--snapshot", "a.png", "extra"}, None, {}, {}, true},
        LongOptionCase{{"--conditions"}, Conditions, defaultSize, {}, false},
        LongOptionCase{{"--conditions", "KNYC"}, None, {}, {}, true},
        LongOptionCase{{"--version", "extra"}, None, {}, {}, true},
        LongOptionCase{{"--bogus"}, None, {}, {}, true}));

}  // namespace
}  // namespace nimbrel
