#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace nimbrel::testing_support {

inline QString NimbrelProgram() { return QStringLiteral(NIMBREL_BINARY_DIR "/src/nimbrel"); }

// The program's environment with runtime, settings and cache folders of its own under home, so
// that a run neither sees nor touches the user's guard or settings.
inline QProcessEnvironment IsolatedEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    return environment;
}

// What a finished run of the program left.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// `inChild`, when given, runs in the child just before the program starts (limits, signals).
inline ProgramRun RunNimbrel(const QStringList& arguments, const QProcessEnvironment& environment,
                             const std::function<void()>& inChild = {})
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (inChild) {
        process.setChildProcessModifier(inChild);
    }
    process.start(NimbrelProgram(), arguments);
    ProgramRun run;
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace nimbrel::testing_support
