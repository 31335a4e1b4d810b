/*
 * Checks how a screen saver's command line is turned into a mode and a host window number, and
 * whether the settings are loaded for it. ReadSaverMode and SkipsLoadingSettings look at the same
 * arguments but by different rules, so each case states the expected answer of both.
 */
#include "startup/saver_command.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

struct SaverModeCase {
    QStringList arguments;
    SaverMode mode;
    qint64 hostWindow;
    bool loadsSettings;
};

// GoogleTest finds this by its name and the argument's type, and prints the command line in
// failure messages instead of raw bytes.
void PrintTo(const SaverModeCase& c, std::ostream* out)
{
    *out << '"' << c.arguments.join(' ').toStdString() << '"';
}

class SaverModeTest : public testing::TestWithParam<SaverModeCase> {};

TEST_P(SaverModeTest, ReadsModeWindowAndWhetherSettingsLoad)
{
    const SaverModeCase& c = GetParam();
    const SaverCommand command = ReadSaverMode(c.arguments);
    EXPECT_EQ(command.mode, c.mode);
    EXPECT_EQ(command.HostWindow, c.hostWindow);
    EXPECT_EQ(!SkipsLoadingSettings(c.arguments), c.loadsSettings);
}

using enum SaverMode;

// The mode letter counts in either case and with or without leading '/' and '-', and an unknown or
// missing one means Configure. The window may follow a colon or be the next argument; the colon
// wins, so "/p:4567" with "99" gives 4567. Only decimal numbers are read, and others such as
// "0x1c00005" give 0. Loading is skipped only when "/c" or "/C" is an argument of its own:
// "/c:1234" and "-c" also choose Configure, but load the settings.
INSTANTIATE_TEST_SUITE_P(CommandLines, SaverModeTest,
                         testing::Values(SaverModeCase{{}, Configure, 0, true},
                                         SaverModeCase{{"/s"}, FullScreen, 0, true},
                                         SaverModeCase{{"/S"}, FullScreen, 0, true},
                                         SaverModeCase{{"-s"}, FullScreen, 0, true},
                                         SaverModeCase{{"/-s"}, FullScreen, 0, true},
                                         SaverModeCase{{"s"}, FullScreen, 0, true},
                                         SaverModeCase{{"/p:4567"}, Preview, 4567, true},
                                         SaverModeCase{{"/p", "4567"}, Preview, 4567, true},
                                         SaverModeCase{{"/l", "4567"}, Preview, 4567, true},
                                         SaverModeCase{{"/P", "-17"}, Preview, -17, true},
                                         SaverModeCase{{"/p", "0x1c00005"}, Preview, 0, true},
                                         SaverModeCase{{"/p:abc"}, Preview, 0, true},
                                         SaverModeCase{{"/c"}, Configure, 0, false},
                                         SaverModeCase{{"/C"}, Configure, 0, false},
                                         SaverModeCase{{"/c", "1234"}, Configure, 1234, false},
                                         SaverModeCase{{"/c:1234"}, Configure, 1234, true},
                                         SaverModeCase{{"-c"}, Configure, 0, true},
                                         SaverModeCase{{"/x"}, Configure, 0, true},
                                         SaverModeCase{{"/"}, Configure, 0, true},
                                         SaverModeCase{{"/a", "1234"}, ChangePassword, 1234, true},
                                         SaverModeCase{{"/a:1234"}, ChangePassword, 1234, true},
                                         SaverModeCase{{"/p:4567", "99"}, Preview, 4567, true}));

}  // namespace
}  // namespace nimbrel
