/*
 * Checks that SetProgramIdentity gives the application its icon, name and desktop entry, reading
 * them back through Qt.
 */
#include "display/program_identity.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

namespace nimbrel {
namespace {

TEST(ProgramIdentityTest, EveryWindowShowsTheIconInEveryThemeSize)
{
    SetProgramIdentity();
    // The window is given no icon of its own, so windowIcon() falls back to the application's.
    const QWidget window;
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    }
    EXPECT_EQ(QGuiApplication::applicationName(), "nimbrel");
}

TEST(ProgramIdentityTest, TheAppIdIsTheDesktopEntryOfTheMenu)
{
    SetProgramIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), DesktopEntryName);
    // The name must also match a file in the packaging folder.
    EXPECT_TRUE(QFile::exists(QStringLiteral(NIMBREL_SOURCE_DIR "/packaging/") + DesktopEntryName +
                              QStringLiteral(".desktop")));
}

}  // namespace
}  // namespace nimbrel
