/*
 * Checks how the proxy password travels between the settings, the registry file and the key file
 * beside it. Saving must encrypt it, loading must give it back, and a clear password left by the
 * user or an earlier save must not outlive the next save, even in the copy kept of a damaged file.
 * The tests save through one store and read the result through a new one loaded from disk, so they
 * judge the file and not what is held in memory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/data_protection.h"
#include "settings_test_store.h"

namespace nimbrel {
namespace {

using platform::DataProtection;

class SettingsPasswordTest : public SettingsStoreTest {
protected:
    // Dereferences the value unchecked, so the password must have been written to disk before this
    // is called.
    QString StoredPassword() const { return Reloaded().Value(CurrentKey, "ProxyPassword")->text; }
    QString KeyFile() const { return DataProtection::KeyFileBeside(Path()); }
    // The umlauts make a wrong text encoding show up as a changed password.
    static QString Secret() { return QStringLiteral("pässwörd 123"); }

    void SavePassword(const QString& password)
    {
        Settings settings;
        settings.ProxyPassword = password;
        SaveSettings(settings, store_);
    }
};

TEST_F(SettingsPasswordTest, PasswordIsStoredProtectedUnderAUserOnlyKey)
{
    SavePassword(Secret());
    const QString first = StoredPassword();
    SavePassword(Secret());
    const QString second = StoredPassword();

    EXPECT_TRUE(DataProtection::IsProtected(first));
    EXPECT_FALSE(first.contains(Secret()));
    EXPECT_NE(first, second);  // a fresh nonce each time
    platform::RegistryStore reloaded = Reloaded();
    EXPECT_EQ(Loaded(reloaded).ProxyPassword, Secret());

    struct stat status {};
    // The mode is read with stat, and the mask 0777 drops the file type bits, leaving only the
    // permissions to compare with 0600.
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SettingsPasswordTest, PasswordStoredInTheClearIsReadAndProtectedAtTheNextSave)
{
    store_.SetString(CurrentKey, "ProxyPassword", Secret());
    const Settings settings = Loaded(store_);
    EXPECT_EQ(settings.ProxyPassword, Secret());

    SaveSettings(settings, store_);
    EXPECT_TRUE(DataProtection::IsProtected(StoredPassword()));
}

// A damaged file is kept aside before the save; the password that save protects must not stay
// in clear in that copy, while everything else of it does.
TEST_F(SettingsPasswordTest, TheCopyOfADamagedFileKeepsNoPasswordInClear)
{
    // Opening a file for writing does not create its folder, and no store has saved here yet.
    QDir().mkpath(QFileInfo(Path()).absolutePath());
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The password line is indented on purpose: it is still read as a value, so it must be blanked
    // in the copy too. The last line is no value at all and makes the file count as damaged.
    file.write(("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\" + CurrentKey +
                "]\n\"ProxyUserName\"=\"user\"\n  \"ProxyPassword\"=\"" + Secret() +
                "\"\nthis line is damaged\n")
                   .toUtf8());
    file.close();
    platform::RegistryStore store(Path());
    store.Load();
    // Without a reported problem no copy would be made, and the checks below would have nothing to
    // look at.
    ASSERT_FALSE(store.Problems().isEmpty());
    const Settings settings = Loaded(store);
    EXPECT_EQ(settings.ProxyPassword, Secret());

    SaveSettings(settings, store);

    const QStringList copies = QFileInfo(Path()).dir().entryList({"registry.reg.damaged-*"});
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QFileInfo(Path()).dir().filePath(copies[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(copy.readAll());
    EXPECT_FALSE(kept.contains(Secret())) << kept.toStdString();
    EXPECT_TRUE(kept.contains("\"ProxyPassword\"=\"\"")) << kept.toStdString();
    // The blanked line loses its indentation, while the line before it and the damaged one after
    // it stay as they were.
    EXPECT_TRUE(kept.endsWith("\"ProxyUserName\"=\"user\"\n\"ProxyPassword\"=\"\"\nthis line is damaged\n"))
        << kept.toStdString();
    EXPECT_TRUE(DataProtection::IsProtected(StoredPassword()));
}

TEST_F(SettingsPasswordTest, PasswordInTheClearIsProtectedEvenWhenOnlyTheFlagIsSaved)
{
    store_.SetString(CurrentKey, "ProxyPassword", Secret());
    // With this flag off a save leaves the other settings alone, so "changed" must not reach the
    // file. The clear password is the exception and is protected all the same.
    store_.SetString(CurrentKey, "SaveOnExit", "0");
    store_.SetString(CurrentKey, "ProxyUserName", "user");
    Settings settings = Loaded(store_);
    settings.ProxyUserName = "changed";
    SaveSettings(settings, store_);

    EXPECT_TRUE(DataProtection::IsProtected(StoredPassword()));
    platform::RegistryStore reloaded = Reloaded();
    EXPECT_EQ(reloaded.Value(CurrentKey, "ProxyUserName")->text, "user");
    EXPECT_EQ(Loaded(reloaded).ProxyPassword, Secret());
}

TEST_F(SettingsPasswordTest, LostKeyGivesAnEmptyPasswordAndSaysSo)
{
    SavePassword(Secret());
    ASSERT_TRUE(QFile::remove(KeyFile()));

    platform::RegistryStore reloaded = Reloaded();
    // Capturing starts after the store is read, so only what loading the settings prints is
    // examined.
    testing::internal::CaptureStderr();
    const Settings settings = Loaded(reloaded);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(settings.ProxyPassword.isEmpty());
    EXPECT_NE(said.find("proxy password"), std::string::npos);
}

TEST_F(SettingsPasswordTest, EmptyPasswordNeedsNoKey)
{
    // With nothing to protect, the value is stored empty and no key file is created.
    SavePassword(QString());
    EXPECT_EQ(StoredPassword(), QString());
    EXPECT_FALSE(QFile::exists(KeyFile()));
}

}  // namespace
}  // namespace nimbrel
