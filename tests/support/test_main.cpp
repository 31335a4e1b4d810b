#include <gtest/gtest.h>

#include <QApplication>

// Every test program runs inside a Qt application, as the program itself does: windows, timers
// and events need one. Without a display (listing the tests at build time) it runs offscreen.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
