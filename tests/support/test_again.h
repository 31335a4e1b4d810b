#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

namespace nimbrel::testing_support {

// Runs the current test again, in a child process of this test program with that environment;
// the child's result is this test's. `where` says in a failure what the child ran on.
inline void RunThisTestAgain(const QProcessEnvironment& environment, const QString& where)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "the test failed on " << where.toStdString();
}

}  // namespace nimbrel::testing_support
