// The windows of ours that open over the display: the report (M), the settings (C), About (A),
// the help page (F1) and the connection notice.
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <cstdio>

#include "display/about_window.h"
#include "display/form1.h"
#include "display/help_file.h"
#include "platform/pointer_state.h"
#include "report/weather_text_form.h"

namespace nimbrel {

namespace {

const QString ConnectionRefusedText =
    QStringLiteral("Nimbrel can not connect to Internet.\nConnection may be blocked by firewall.");

}  // namespace

void TForm1::ShowReportWindow()
{
    if (weatherTextForm_ == nullptr) {
        weatherTextForm_ = new TWeatherTextForm(this);
        connect(weatherTextForm_, &TWeatherTextForm::Opened, this, &TForm1::WindowOfOursOpened);
        connect(weatherTextForm_, &TWeatherTextForm::Closed, this, &TForm1::WindowOfOursClosed);
    }
    weatherTextForm_->SetReportLines(session_.Conditions().Observation().ReportLines);
    weatherTextForm_->exec();
}

void TForm1::ShowConfigForm()
{
    emit ConfigFormRequested();
    guard_.ResumeClosingOnInput();
}

void TForm1::ShowAboutWindow()
{
    AboutWindow about(this);
    platform::ShowPointer();
    about.exec();
    platform::HidePointer();
}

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

// Shown after the caller has returned, so that the timers run on while the notice is up.
void TForm1::ShowConnectionRefused()
{
    if (state_.Unattended) {
        std::fprintf(stderr, "nimbrel: %s\n", qUtf8Printable(ConnectionRefusedText));
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (connectionRestored_) {
            return;  // a download succeeded before the notice came up
        }
        QMessageBox notice(QMessageBox::NoIcon, QStringLiteral("Nimbrel"), ConnectionRefusedText,
                           QMessageBox::Ok, this);
        refusedNotice_ = &notice;
        platform::ShowPointer();
        notice.exec();
        platform::HidePointer();
    });
}

// The weather came back: the notice would only say something no longer true.
void TForm1::CloseConnectionRefused()
{
    connectionRestored_ = true;
    if (refusedNotice_) {
        refusedNotice_->done(QMessageBox::Ok);
    }
}

// Input over the display belongs to the window of ours meanwhile, and the pointer shows.
void TForm1::WindowOfOursOpened()
{
    guard_.WindowOpened();
    platform::ShowPointer();
}

void TForm1::WindowOfOursClosed()
{
    guard_.WindowClosed(session_.CurrentTime());
    platform::HidePointer();
}

void TForm1::StopForGood()
{
    guard_.Stop();
    session_.Stop();
}

}  // namespace nimbrel
