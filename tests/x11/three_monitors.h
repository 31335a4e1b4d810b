#pragma once

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "screen_of_size.h"

namespace nimbrel::testing_support {

// Three monitors of 1920 x 1080 side by side, the middle one primary, as Xorg's dummy driver
// draws them: Xvfb has one monitor only.
inline const char ThreeMonitorsConfig[] = R"(
Section "Monitor"
  Identifier "left"
  Modeline "1920x1080" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
  Option "PreferredMode" "1920x1080"
  Option "Position" "0 0"
EndSection
Section "Monitor"
  Identifier "middle"
  Modeline "1920x1080" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
  Option "PreferredMode" "1920x1080"
  Option "Position" "1920 0"
  Option "Primary" "true"
  Option "Enable" "true"
EndSection
Section "Monitor"
  Identifier "right"
  Modeline "1920x1080" 173.00 1920 2048 2248 2576 1080 1083 1088 1120 -hsync +vsync
  Option "PreferredMode" "1920x1080"
  Option "Position" "3840 0"
  Option "Enable" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
  Option "Monitor-DUMMY0" "left"
  Option "Monitor-DUMMY1" "middle"
  Option "Monitor-DUMMY2" "right"
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "left"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 5760 1080
  EndSubSection
EndSection
)";

// An Xorg server with the three monitors, for as long as it lives. Xorg takes a configuration
// file from any folder only when run by root; elsewhere it does not start.
class ThreeMonitorServer {
public:
    ThreeMonitorServer()
    {
        QFile config(folder_.filePath(QStringLiteral("three-monitors.conf")));
        if (!config.open(QIODevice::WriteOnly) || config.write(ThreeMonitorsConfig) < 0) {
            return;
        }
        config.close();
        display_ = StartedDisplay(server_, QStringLiteral("Xorg"),
                                  {"-config", config.fileName(), "-noreset", "-logfile",
                                   folder_.filePath(QStringLiteral("xorg.log"))});
    }
    ~ThreeMonitorServer()
    {
        server_.terminate();
        server_.waitForFinished();
    }

    // The display number, or nothing when the server did not start.
    QString Display() const { return display_; }

private:
    QTemporaryDir folder_;
    QProcess server_;
    QString display_;
};

}  // namespace nimbrel::testing_support
