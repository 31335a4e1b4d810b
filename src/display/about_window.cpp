/*
 * Builds a small dialog that stacks the program's name, version, description and licence above an
 * OK button, all set up in the constructor. The widgets are children of the dialog, so Qt deletes
 * them with it.
 */
#include "display/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "version.h"

namespace nimbrel {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    // Above the full-screen display, which stays on top itself.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("About Nimbrel"));
    auto* name = new QLabel(QStringLiteral("Nimbrel"), this);
    // A changed copy of the label's own font keeps its family and alters only size and weight.
    QFont nameFont = name->font();
    nameFont.setPointSize(18);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setObjectName(QStringLiteral("name"));
    auto* version =
        new QLabel(QStringLiteral("Version %1").arg(QLatin1String(ProgramVersion)), this);
    version->setObjectName(QStringLiteral("version"));
    auto* description = new QLabel(QStringLiteral("A weather display screen saver"), this);
    auto* licence = new QLabel(
        QStringLiteral("Copyright (c) 2026 The Nimbrel developers\nReleased under the MIT licence"),
        this);
    licence->setAlignment(Qt::AlignHCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The OK button emits accepted, which closes the dialog with the Accepted result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The casts give the list one element type; from mixed pointer types the loop could not deduce
    // it.
    for (QWidget* widget : {static_cast<QWidget*>(name), static_cast<QWidget*>(version),
                            static_cast<QWidget*>(description), static_cast<QWidget*>(licence),
                            static_cast<QWidget*>(buttons)}) {
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    }
}

}  // namespace nimbrel
