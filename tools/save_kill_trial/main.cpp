// save_kill_trial FOLDER [RUNS]: writes a settings file with a damaged line into FOLDER, lets a
// child process load and save it, kills the child with SIGKILL at a random moment of the save and
// checks that a complete settings file is left: the old one unchanged, or the new one whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/registry_store.h"

namespace {

using nimbrel::platform::RegistryStore;
using Clock = std::chrono::steady_clock;

constexpr int ValueCount = 400;
const QString Key = QStringLiteral("Software\\Nimbrel\\SETTINGS");

QByteArray DamagedFile()
{
    QByteArray text = "Windows Registry Editor Version 5.00\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\n";
    for (int i = 0; i < ValueCount; ++i) {
        text += QStringLiteral("\"Value%1\"=\"%2\"\n").arg(i).arg(QString(40, QChar(u'a' + i % 26))).toUtf8();
    }
    return text + "this line is damaged\n";
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The damaged file as it was, or a new file holding every value and the one the save added.
bool CompleteFileLeft(const QString& path, const QByteArray& original)
{
    if (!QFile::exists(path)) {
        return false;
    }
    if (ReadAll(path) == original) {
        return true;
    }
    RegistryStore store(path);
    store.Load();
    if (!store.Problems().isEmpty() || !store.Value(Key, QStringLiteral("Saved"))) {
        return false;
    }
    for (int i = 0; i < ValueCount; ++i) {
        if (!store.Value(Key, QStringLiteral("Value%1").arg(i))) {
            return false;
        }
    }
    return true;
}

struct Run {
    bool killedDuringSave = false;
    bool complete = false;
    Clock::duration saveTime{};
};

// One child that loads and saves; killed `delay` after it starts to save, unless negative.
Run RunOnce(const QString& folder, std::chrono::microseconds delay)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/registry.reg");
    const QByteArray original = DamagedFile();
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(original);
    file.close();

    int ready[2];
    if (::pipe(ready) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        RegistryStore store(path);
        store.Load();
        store.SetString(Key, QStringLiteral("Saved"), QStringLiteral("1"));
        if (::write(ready[1], "r", 1) != 1) {
            ::_exit(2);
        }
        try {
            store.Save();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    if (::read(ready[0], &byte, 1) != 1) {
        std::fputs("the saving process ended before it began to save\n", stderr);
        std::exit(2);
    }
    ::close(ready[0]);
    const auto started = Clock::now();
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Run run;
    run.saveTime = Clock::now() - started;
    run.killedDuringSave = WIFSIGNALED(status);
    run.complete = CompleteFileLeft(path, original);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_kill_trial FOLDER [RUNS]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/trial");
    const int runs = argc > 2 ? std::atoi(argv[2]) : 300;

    // The longest of a few saves left alone sets the window in which the kills fall.
    Clock::duration longest{};
    for (int i = 0; i < 10; ++i) {
        longest = std::max(longest, RunOnce(folder, std::chrono::microseconds(-1)).saveTime);
    }
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(longest);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> moment(0, window.count());

    int complete = 0;
    int killed = 0;
    for (int i = 0; i < runs; ++i) {
        const Run run = RunOnce(folder, std::chrono::microseconds(moment(random)));
        complete += run.complete ? 1 : 0;
        killed += run.killedDuringSave ? 1 : 0;
    }
    QDir(folder).removeRecursively();
    std::printf("%d runs, %d killed before the save ended (window %ld us): a complete "
                "registry.reg was left %d times, none %d times\n",
                runs, killed, static_cast<long>(window.count()), complete, runs - complete);
    return complete == runs ? 0 : 1;
}
