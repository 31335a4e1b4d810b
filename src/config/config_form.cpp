// The dialog as a whole: creating and showing it, OK, Cancel, closing, and the live display.
#include "config/config_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "display/about_window.h"
#include "display/form1.h"
#include "settings/settings_store.h"

namespace nimbrel {

namespace {

constexpr int PreviewInterval = 1000;  // ms: the clock's pace

}  // namespace

TConfigForm::TConfigForm(AppState& state, WeatherSession& session, TForm1& display,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      state_(state),
      session_(session),
      display_(display),
      settings_(state.settings)
{
    CreateFrame();
    FormCreate();
    connect(&display_, &TForm1::ScreenPainted, this, &TConfigForm::ShowPreview);
    previewTimer_.setInterval(PreviewInterval);
    connect(&previewTimer_, &QTimer::timeout, &display_, &TForm1::PaintScreenBMP);
}

void TConfigForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window manager's restore is no new showing.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TConfigForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous() || !windowOfOursOpen_) {
        return;
    }
    // However the dialog went, input closes the saver again and the pointer hides.
    windowOfOursOpen_ = false;
    previewTimer_.stop();
    display_.SetScreenPictureRead(false);
    display_.WindowOfOursClosed();
}

// The close box keeps the changes for the rest of the run and saves nothing.
void TConfigForm::closeEvent(QCloseEvent* event) { QWidget::closeEvent(event); }

void TConfigForm::reject() { CancelButClick(); }

void TConfigForm::FormShow()
{
    showing_ = true;
    windowOfOursOpen_ = true;
    display_.WindowOfOursOpened();
    snapshot_ = {settings_, session_.TakeSnapshot()};
    ShowRadarPage();
    ShowLocationPage();
    ShowProxyPage();
    ShowSettingsPage();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    activateWindow();
    OKBut->setFocus();
    showing_ = false;
    display_.SetScreenPictureRead(true);
    previewTimer_.start();
    UpdateDisplays();
}

void TConfigForm::OKButClick()
{
    if (state_.registry != nullptr) {
        try {
            SaveSettings(settings_, *state_.registry);
        } catch (const std::exception& error) {
            QMessageBox::critical(this, QStringLiteral("Nimbrel"),
                                  QStringLiteral("The settings could not be saved: %1")
                                      .arg(QString::fromLocal8Bit(error.what())));
            return;
        }
    }
    session_.SetRefreshDue(DownloadSettingsChanged(snapshot_.settings, settings_));
    UpdateDisplays();
    CloseFast();
}

void TConfigForm::CancelButClick()
{
    RestoreSettings(settings_, snapshot_.settings);
    session_.RestoreSnapshot(snapshot_.session);
    ShowHintsBox->setChecked(settings_.ShowHints);
    // What the boxes showed or hid on the display comes back with the settings.
    display_.SetRadarVisibility(settings_.ShowRadar);
    ShowWarningLabels();
    UpdateDisplays();
    CloseFast();
}

void TConfigForm::CloseFast()
{
    if (state_.saverMode == SaverMode::Configure) {
        display_.StopForGood();
    }
    close();
}

// The temperature panel is redrawn before the picture is painted, so the preview shows it new.
void TConfigForm::UpdateDisplays()
{
    // Showing sets every control, and each would repaint; the display is brought up once after.
    if (showing_) {
        return;
    }
    display_.UpdateDisplay();
}

// The saver repaints with every animation step; a hidden dialog has nothing to show it in.
void TConfigForm::ShowPreview(const QImage& screenBitmap)
{
    if (!isVisible()) {
        return;
    }
    // Scaled to the screen's pixels, not to the dialog's units: sharp at any pixel ratio.
    const qreal ratio = Image2->devicePixelRatioF();
    QPixmap picture = QPixmap::fromImage(screenBitmap.scaled(
        Image2->size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(ratio);
    Image2->setPixmap(picture);
}

void TConfigForm::HelpButClick() { display_.ShowHelp(); }

void TConfigForm::AboutButClick()
{
    AboutWindow about(this);
    about.exec();
}

}  // namespace nimbrel
