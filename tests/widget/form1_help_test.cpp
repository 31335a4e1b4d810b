/*
 * Checks where the help page is looked for and what the help key does with it. FindHelpFile runs
 * against folders made for each test, another test reads the page in the build folder, and the
 * last sends F1 to a shown display and looks at which file it asked to open.
 */
#include <QDir>
#include <QFile>
#include <QWindow>

#include "display/help_file.h"
#include "form1_fixture.h"
#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::ScopedEnvironment;

// Runs the test in another current folder and comes back afterwards.
class ScopedCurrentFolder {
public:
    // The current folder belongs to the whole process, so it is noted before the change; without
    // the way back, later tests would start in a temporary folder.
    explicit ScopedCurrentFolder(const QString& folder) : previous_(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~ScopedCurrentFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

class HelpFileTest : public ::testing::Test {
protected:
    QString Folder(const char* name, bool withPage)
    {
        const QString folder = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        if (withPage) {
            QFile page(QDir(folder).filePath(HelpFileName));
            // Opening for writing creates an empty file, which is enough for a search that goes by
            // name.
            page.open(QIODevice::WriteOnly);
        }
        return folder;
    }

    QTemporaryDir root;
};

TEST_F(HelpFileTest, TheFirstFolderHoldingThePageWins)
{
    // The current folder is searched too, so it is set to one without the page; otherwise a page
    // lying where the tests were started could win.
    const ScopedCurrentFolder current(Folder("current", false));
    const QStringList folders{Folder("program", false), Folder("system", true),
                              Folder("share", true)};
    EXPECT_EQ(FindHelpFile(folders), QDir(folders[1]).filePath(HelpFileName));
    EXPECT_TRUE(FindHelpFile({folders[0]}).isEmpty());
}

TEST_F(HelpFileTest, ThePageInTheCurrentFolderComesFirst)
{
    const QString current = Folder("current", true);
    const ScopedCurrentFolder inCurrent(current);
    EXPECT_EQ(FindHelpFile({Folder("program", true)}), QDir(current).filePath(HelpFileName));
}

TEST(HelpPageTest, TheBuildPutsThePageNextToTheProgram)
{
    QFile page(QStringLiteral(NIMBREL_BINARY_DIR "/src/") + HelpFileName);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    for (const char* topic : {"F1", "Up/Down", "registry.reg", "nimbrel --settings", "/s", "/p"}) {
        EXPECT_TRUE(text.contains(QLatin1String(topic))) << topic;
    }
}

TEST_F(Form1Test, HelpOpensTheFoundPageAfterLeavingTheTop)
{
    QTemporaryDir system;
    // The temporary object closes the file at the end of the statement, leaving an empty page to
    // be found.
    QFile(system.filePath(HelpFileName)).open(QIODevice::WriteOnly);
    const ScopedEnvironment systemDir("NIMBREL_SYSTEM_DIR", qPrintable(system.path()));
    TestForm1& form = Form();
    form.show();

    testing_support::ReleaseKey(form, Qt::Key_F1);

    // An ASSERT, because front on an empty list is undefined.
    ASSERT_EQ(openedFiles.urls.size(), 1);
    EXPECT_EQ(openedFiles.urls.front().toLocalFile(), QDir(system.path()).filePath(HelpFileName));
    // A full-screen window that stayed on top would cover the page just opened.
    EXPECT_FALSE(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace nimbrel
