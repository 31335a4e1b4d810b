#include <QDesktopServices>
#include <QUrl>
#include <QWindow>

#include "display/form1.h"
#include "display/help_file.h"

namespace nimbrel {

// Opens the help page with the desktop's viewer; no page, nothing happens.
void TForm1::ShowHelp()
{
    const QString helpFile = FindHelpFile(HelpFileFolders());
    if (helpFile.isEmpty()) {
        return;
    }
    // The viewer must be able to come up over the display.
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

}  // namespace nimbrel
