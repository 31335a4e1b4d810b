/*
 * Checks how InstallationPrefixOf derives the installation prefix from a program's folder.
 */
#include "platform/installation.h"

#include <gtest/gtest.h>

namespace nimbrel::platform {
namespace {

TEST(InstallationTest, BothProgramsFindTheSamePrefix)
{
    // A folder ending in libexec/nimbrel loses both parts, with or without a closing slash; the
    // others lose one. At the root the result is / and not an empty string.
    const struct {
        const char* programFolder;
        const char* prefix;
    } cases[] = {
        {"/usr/bin", "/usr"},
        {"/usr/libexec/nimbrel", "/usr"},
        {"/opt/nimbrel/libexec/nimbrel/", "/opt/nimbrel"},
        {"/libexec/nimbrel", "/"},
        {"/home/me/nimbrel/build/src", "/home/me/nimbrel/build"},
        {"/usr/libexec", "/usr"},  // not the program's own folder: one up, as from bin
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstallationPrefixOf(QString::fromLatin1(c.programFolder)), c.prefix)
            << c.programFolder;
    }
}

}  // namespace
}  // namespace nimbrel::platform
