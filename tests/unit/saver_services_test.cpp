/*
 * Checks two things the program asks of its surroundings: whether the screen saver is switched on,
 * and where the system folder lies. The first is answered from a registry value, so each case
 * builds a registry in a temporary folder, stores one value or none and compares the answer. The
 * second comes from an environment variable or, without it, from the program's own place on disk.
 */
#include "platform/saver_services.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/registry_store.h"
#include "support/registry_values.h"
#include "support/scoped_environment.h"

namespace nimbrel::platform {
namespace {

using testing_support::Number;
using testing_support::ScopedEnvironment;
using testing_support::Text;

struct ActiveCase {
    std::optional<RegistryValue> stored;
    bool active;
};

// googletest finds this by argument-dependent lookup and uses it to describe a failing case. The
// missing value is handled first, as the later branches dereference the optional.
void PrintTo(const ActiveCase& c, std::ostream* out)
{
    if (!c.stored) {
        *out << "missing";
    } else if (c.stored->type == RegistryValueType::DWord) {
        *out << "dword " << c.stored->number;
    } else {
        *out << "string \"" << c.stored->text.toStdString() << '"';
    }
}

class ScreenSaverActiveTest : public testing::TestWithParam<ActiveCase> {};

TEST_P(ScreenSaverActiveTest, ReadsTheDesktopValue)
{
    QTemporaryDir folder;
    RegistryStore registry(folder.filePath(QStringLiteral("registry.reg")));
    if (GetParam().stored) {
        registry.SetValue(QStringLiteral("Control Panel\\Desktop"),
                          QStringLiteral("ScreenSaveActive"), *GetParam().stored);
    }
    EXPECT_EQ(IsScreenSaverActive(registry), GetParam().active);
}

// As a number, anything but zero counts as on: 256 is on although its low byte is zero. As text
// only "1" is on here; "yes" is off.
INSTANTIATE_TEST_SUITE_P(Values, ScreenSaverActiveTest,
                         testing::Values(ActiveCase{std::nullopt, false},
                                         ActiveCase{Text("1"), true}, ActiveCase{Text("0"), false},
                                         ActiveCase{Text(""), false},
                                         ActiveCase{Text("yes"), false},
                                         ActiveCase{Number(1), true}, ActiveCase{Number(256), true},
                                         ActiveCase{Number(0), false}));

TEST(SystemFolderTest, ConfiguredFolderGetsItsSlash)
{
    // With or without its closing slash, the configured folder comes back with exactly one.
    for (const char* configured : {"/opt/system", "/opt/system/"}) {
        const ScopedEnvironment folder("NIMBREL_SYSTEM_DIR", configured);
        EXPECT_EQ(SystemFolder(), "/opt/system/");
    }
}

TEST(SystemFolderTest, DefaultsToTheInstallationBesideTheProgram)
{
    // The test program lies in <build>/tests, as the installed one lies in <prefix>/bin.
    const ScopedEnvironment folder("NIMBREL_SYSTEM_DIR", nullptr);
    EXPECT_EQ(SystemFolder(), NIMBREL_BINARY_DIR "/lib/nimbrel/system/");
}

}  // namespace
}  // namespace nimbrel::platform
