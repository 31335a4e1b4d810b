/*
 * Checks how RegistryStore keeps its tree in a file: loading, saving, and what happens to a file
 * it cannot fully read. Each test works in its own temporary directory, changes a store in memory,
 * calls Save and then loads a second store from the same path to see what reached the disk. The
 * rules under test are that a damaged or unreadable file is kept under a ".damaged-" name before
 * it is replaced, that a failed save leaves the previous file untouched, and that folder and kept
 * copies are private to the user.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "support/scoped_environment.h"

namespace nimbrel::platform {
namespace {

const QString Key = QStringLiteral("Software\\Sample");

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also fails when
// the file is missing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it; a failure leaves this helper but does not stop the
// calling test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

mode_t ModeOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // Drops the file type bits and keeps the permissions for owner, group and others.
    return status.st_mode & 0777;
}

class RegistryStoreTest : public testing::Test {
protected:
    // Neither of the two folders in this path exists at first, so a test must create them or rely
    // on Save to do so.
    QString Path() const { return dir_.filePath("config/nimbrel/registry.reg"); }
    QString Folder() const { return dir_.filePath("config/nimbrel"); }

    // Builds a fresh store from the disk, so the result holds nothing that was only in another
    // store's memory.
    RegistryStore Reloaded() const
    {
        RegistryStore store(Path());
        store.Load();
        return store;
    }

    QStringList FilesInFolder() const
    {
        // Hidden entries are included so that a leftover temporary file cannot go unnoticed.
        return QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir dir_;
};

TEST_F(RegistryStoreTest, DefaultPathFollowsXdgConfigHome)
{
    {
        const testing_support::ScopedEnvironment config("XDG_CONFIG_HOME", "/somewhere/config");
        EXPECT_EQ(RegistryStore::DefaultPath(), "/somewhere/config/nimbrel/registry.reg");
    }
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and the path falls back to
    // .config in the home directory.
    const testing_support::ScopedEnvironment config("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(RegistryStore::DefaultPath(), QDir::homePath() + "/.config/nimbrel/registry.reg");
}

TEST_F(RegistryStoreTest, MissingFileIsAnEmptyStoreAndSavingCreatesItsFolder)
{
    RegistryStore store = Reloaded();
    EXPECT_TRUE(store.Problems().isEmpty());
    EXPECT_FALSE(store.KeyExists("Software"));

    store.SetString(Key, "Name", "value");
    store.Save();
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    // The value is stored as "Name" and found as "NAME", so names ignore case after a reload too.
    EXPECT_EQ(Reloaded().Value(Key, "NAME")->text, "value");
    EXPECT_EQ(FilesInFolder(), QStringList("registry.reg"));
}

TEST_F(RegistryStoreTest, SavingMakesAnOpenFolderPrivate)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    ASSERT_EQ(::chmod(QFile::encodeName(Folder()).constData(), 0755), 0);
    RegistryStore store(Path());
    store.Save();
    EXPECT_EQ(ModeOf(Folder()), 0700u);
}

TEST_F(RegistryStoreTest, KeysMatchWithoutCaseAndDeleteWithTheirSubkeys)
{
    RegistryStore store(Path());
    store.SetDWord("Software\\Nimbrel\\SETTINGS", "A", 1);
    // "Software\Nimbrel" is also the beginning of this key's text. Deleting that tree must take
    // only the key and what follows a backslash, so the sibling has to survive.
    store.SetDWord("Software\\NimbrelSaver\\SETTINGS", "B", 2);
    EXPECT_TRUE(store.KeyExists("software\\nimbrel"));
    store.DeleteKeyTree("SOFTWARE\\NIMBREL");
    EXPECT_FALSE(store.KeyExists("Software\\Nimbrel"));
    EXPECT_EQ(store.Value("software\\nimbrelsaver\\settings", "b")->number, 2u);
}

TEST_F(RegistryStoreTest, DamagedFileIsKeptAsideBeforeTheNextSave)
{
    const QByteArray damaged =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Sample]\n\"Good\"=\"1\"\nbroken\n";
    ASSERT_TRUE(QDir().mkpath(Folder()));
    WriteAll(Path(), damaged);
    // The file starts out readable by group and others, so the check for 0600 at the end shows
    // that the kept copy does not inherit this.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
    // Names the save may pick are taken already; it must not replace them.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    // Taking the names for this second and the next two covers a save that runs slightly later
    // than the time read above.
    for (int second = 0; second < 3; ++second) {
        taken << Path() + ".damaged-" + now.addSecs(second).toString("yyyyMMdd-HHmmss");
        WriteAll(taken.last(), "taken");
    }

    RegistryStore store = Reloaded();
    EXPECT_EQ(store.Problems(), QStringList(Path() + ":5: not a key or a value"));
    EXPECT_EQ(store.Value(Key, "Good")->text, "1");
    store.Save();

    EXPECT_TRUE(Reloaded().Problems().isEmpty());
    for (const QString& path : taken) {
        EXPECT_EQ(ReadAll(path), "taken");
    }
    const QStringList aside =
        QDir(Folder()).entryList({"registry.reg.damaged-*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), taken.size() + 1);
    // One more file than the taken ones was asserted above, so the search finds the new copy and
    // the result can be dereferenced.
    const auto kept = std::find_if(aside.begin(), aside.end(), [&](const QString& name) {
        return !taken.contains(QDir(Folder()).filePath(name));
    });
    EXPECT_EQ(ReadAll(QDir(Folder()).filePath(*kept)), damaged);
    EXPECT_EQ(ModeOf(QDir(Folder()).filePath(*kept)), 0600u);
}

TEST_F(RegistryStoreTest, UnreadableFileIsReportedAndKeptAside)
{
    // Makes a directory where the file should be. It cannot be read as a file, yet its contents
    // must still be there after it has been moved aside.
    ASSERT_TRUE(QDir().mkpath(Path()));
    WriteAll(Path() + "/inside", "kept");
    RegistryStore store = Reloaded();
    ASSERT_EQ(store.Problems().size(), 1);
    EXPECT_TRUE(store.Problems().front().startsWith(Path() + ": cannot be read"));

    store.SetString(Key, "Name", "new");
    store.Save();
    EXPECT_EQ(Reloaded().Value(Key, "Name")->text, "new");
    const QStringList aside = QDir(Folder()).entryList({"registry.reg.damaged-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadAll(QDir(Folder()).filePath(aside.front() + "/inside")), "kept");
}

struct RefusedCase {
    const char* what;
    // Puts the unusual thing at the store's path, inside a folder that already exists.
    std::function<void(const QString& path)> make;
    QString reason;
};

class RegistryStoreRefusedTest : public RegistryStoreTest,
                                 public testing::WithParamInterface<RefusedCase> {};

TEST_P(RegistryStoreRefusedTest, ReportsWhyAndMovesItAsideOnTheNextSave)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    GetParam().make(Path());
    RegistryStore store = Reloaded();
    EXPECT_EQ(store.Problems(), QStringList(Path() + ": cannot be read: " + GetParam().reason));

    store.SetString(Key, "Name", "new");
    store.Save();
    EXPECT_EQ(Reloaded().Value(Key, "Name")->text, "new");
    // QDir::System is needed for the listing to include fifos and links that lead nowhere.
    EXPECT_EQ(QDir(Folder()).entryList({"registry.reg.damaged-*"}, QDir::AllEntries | QDir::System)
                  .size(),
              1);
}

// The target is stored as given and not looked up, which lets a link named registry.reg point at
// itself.
void Link(const QString& target, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0);
}

// Each of these could hang or overload a plain read: /dev/zero never ends, and opening a fifo for
// reading waits for a writer. The file of 17 MiB is just above the limit of 16 MiB.
INSTANTIATE_TEST_SUITE_P(
    Things, RegistryStoreRefusedTest,
    testing::Values(
        RefusedCase{"link to a device", [](const QString& p) { Link("/dev/zero", p); },
                    "not a regular file"},
        RefusedCase{"fifo",
                    [](const QString& p) {
                        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
                    },
                    "not a regular file"},
        RefusedCase{"link loop", [](const QString& p) { Link("registry.reg", p); },
                    "Too many levels of symbolic links"},
        RefusedCase{"huge file",
                    [](const QString& p) {
                        QFile file(p);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        ASSERT_TRUE(file.resize(17 * 1024 * 1024));  // sparse, no disk used
                    },
                    "larger than 16 MiB"}),
    [](const auto& info) { return QString(info.param.what).remove(' ').toStdString(); });

TEST_F(RegistryStoreTest, SaveRemovesTemporaryFilesOfKilledSaves)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    // Both a new file and a copy being kept aside are written under a ".tmp-" name first, so
    // either can be left behind. The user's own file shares the "registry.reg." beginning and must
    // stay.
    const QStringList left = {"registry.reg.tmp-a1B2c3",
                              "registry.reg.damaged-20240102-030405.tmp-Zz9yX8"};
    for (const QString& name : left) {
        WriteAll(QDir(Folder()).filePath(name), "half a file");
    }
    WriteAll(QDir(Folder()).filePath("registry.reg.notes"), "the user's");
    RegistryStore store(Path());
    store.Save();
    EXPECT_EQ(FilesInFolder(), QStringList({"registry.reg", "registry.reg.notes"}));
}

// Makes every file write beyond `bytes` fail with EFBIG, as a full disk would, until destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // SIGXFSZ ends the process by default; with the signal ignored, the write returns an error
        // that the store can report.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. Keeping the hard limit allows an ordinary process to
        // raise it again in the destructor.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    // A copy would restore the limit and the signal handler a second time, possibly while another
    // limit is active.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

TEST_F(RegistryStoreTest, FailedSaveLeavesThePreviousFileAsItWas)
{
    RegistryStore store(Path());
    store.SetString(Key, "Name", "old");
    store.Save();
    const QByteArray before = ReadAll(Path());

    store.SetBinary(Key, "Large", QByteArray(4096, 'x'));
    try {
        // Leaves 16 bytes more than the old file needed, far too few for the 4096 bytes added
        // above. The limit ends before the catch block runs, as the exception destroys this object
        // first.
        const FileSizeLimit fullDisk(before.size() + 16);
        store.Save();
        ADD_FAILURE() << "the save did not fail";
    } catch (const RegistryError& error) {
        EXPECT_TRUE(QString(error.what()).contains(Path())) << error.what();
    }
    EXPECT_EQ(ReadAll(Path()), before);
    // The unfinished temporary file has to be gone as well.
    EXPECT_EQ(FilesInFolder(), QStringList("registry.reg"));
}

TEST_F(RegistryStoreTest, FailedSaveOfADamagedFileLeavesItInPlace)
{
    const QByteArray damaged =
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Sample]\n\"Good\"=\"1\"\nbroken\n";
    ASSERT_TRUE(QDir().mkpath(Folder()));
    WriteAll(Path(), damaged);
    RegistryStore store = Reloaded();
    store.SetBinary(Key, "Large", QByteArray(4096, 'x'));
    {
        // Room for the kept copy, none for the new file.
        const FileSizeLimit fullDisk(damaged.size() + 16);
        EXPECT_THROW(store.Save(), RegistryError);
    }
    EXPECT_EQ(ReadAll(Path()), damaged);
    const QStringList aside = QDir(Folder()).entryList({"registry.reg.damaged-*"}, QDir::Files);
    // The copy made before the failure stays, and the original is still in place, so the damaged
    // bytes now exist twice.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(ReadAll(QDir(Folder()).filePath(aside.front())), damaged);
}

}  // namespace
}  // namespace nimbrel::platform
