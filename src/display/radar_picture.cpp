#include "display/radar_picture.h"

#include <QPixmap>

#include "display/display_style.h"
#include "display/radar_composition.h"
#include "display/radar_time.h"
#include "display/warning_colours.h"
#include "fetch/radar_site_geo.h"
#include "util/local_time.h"

namespace nimbrel {

namespace {

constexpr int NewestFrame = 9;
constexpr int LastAnimationStep = 13;

}  // namespace

bool ShowRadarControls(const RadarControls& controls, const Settings& settings)
{
    if (!settings.ShowRadar) {
        for (QLabel* label :
             {controls.Image1, controls.LoadingLab, controls.LastRadarLab1, controls.HintLab}) {
            label->hide();
        }
        return false;
    }
    controls.Image1->show();
    controls.LastRadarLab1->setVisible(settings.ShowBottomText);
    controls.HintLab->setVisible(settings.ShowHints);
    return true;
}

RadarPicture::RadarPicture(const Settings& settings, RadarControls controls,
                           RadarPictureHooks hooks)
    : settings_(settings), controls_(controls), hooks_(std::move(hooks))
{
}

void RadarPicture::ShowRadarFrame(int n, const RadarLayers& layers, WarningKinds& detected)
{
    QImage& frame = frames_[static_cast<std::size_t>(n)];
    frame = ComposeRadarFrame(n, layers, settings_, detected);
    ShowRadarBMP(&frame);
}

void RadarPicture::ShowRadarBMP(const QImage* bitmap)
{
    SetRadarVisibility(settings_.ShowRadar);
    if (!settings_.ShowRadar) {
        return;
    }
    if (hooks_.compactScreen) {
        FitToCompactScreen();
    }
    if (bitmap && !bitmap->isNull()) {
        controls_.Image1->setPixmap(QPixmap::fromImage(*bitmap));
    }
}

// A desktop too small for the picture where it stands gets it stretched to the largest size of
// the same shape that fits between its place and the desktop's edges.
void RadarPicture::FitToCompactScreen()
{
    const QPoint place = controls_.Image1->mapTo(controls_.Image1->window(), QPoint(0, 0));
    const QSize room = hooks_.desktopSize() - QSize(place.x(), place.y());
    const QSize picture(RadarPictureWidth, RadarPictureHeight);
    if (room.width() >= picture.width() && room.height() >= picture.height()) {
        return;
    }
    controls_.Image1->setScaledContents(true);
    controls_.Image1->resize(picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio));
}

void RadarPicture::SetRadarVisibility(bool visible)
{
    controls_.Image1->setVisible(visible);
    controls_.LastRadarLab1->setVisible(settings_.ShowBottomText && settings_.ShowRadar);
    controls_.HintLab->setVisible(settings_.ShowHints && settings_.ShowRadar);
    if (!visible) {
        controls_.LoadingLab->hide();
        HideWarnings();
    }
}

void RadarPicture::ShowAnimationFrame()
{
    if (!AnimationOn) {
        return;
    }
    if (AnimationPos <= NewestFrame) {
        if (AnimationPos == NewestFrame) {
            if (settings_.WarningsTextBoxChecked) {
                ShowWarnings();
            }
        } else {
            HideWarnings();
        }
        const QImage& frame = frames_[static_cast<std::size_t>(AnimationPos)];
        if (!frame.isNull()) {
            ShowRadarBMP(&frame);
        }
        hooks_.paintScreen();
    }
    AnimationPos = AnimationPos < LastAnimationStep ? AnimationPos + 1 : 0;
}

void RadarPicture::ShowRadarTime(int n)
{
    if (!ShowRadarControls(controls_, settings_)) {
        return;
    }
    const DateTime lastRefresh = hooks_.lastRefreshTime();
    DateTime utc = LocalToUtc(lastRefresh);
    if (n >= 0 && n < frameNames_.size()) {
        utc = GetRadarFileTimeStamp(frameNames_[n]).value_or(utc);
    }
    const DateTime local = UtcToLocal(utc);
    if (hooks_.compactScreen) {
        return;
    }
    controls_.LastRadarLab1->setText(
        RadarAgeLine(settings_.RadarLocationBoxIndex, MinutesAgo(local, hooks_.now()),
                     hooks_.timeString(local), utc, SeparatorsOf(QLocale::system())));
    controls_.LastRadarLab1->adjustSize();  // the design width cuts the date off
    const bool refreshed = lastRefresh != 0;
    controls_.LastRadarLab1->setVisible(refreshed && settings_.ShowBottomText &&
                                        settings_.ShowRadar);
    controls_.HintLab->setVisible(refreshed && settings_.ShowHints && settings_.ShowRadar);
}

void RadarPicture::FillWarningLabels(const WarningKinds& detected)
{
    const std::vector<WarningLabelText> texts = WarningLabelTexts(detected);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        QLabel* label = controls_.warningLabels[i];
        label->setText(texts[i].text);
        SetTextColour(label, ToQColor(texts[i].colour));
        label->adjustSize();
        label->hide();
    }
}

void RadarPicture::ShowWarnings()
{
    for (QLabel* label : controls_.warningLabels) {
        if (!label->text().isEmpty()) {
            label->show();
        }
    }
}

void RadarPicture::HideWarnings()
{
    for (QLabel* label : controls_.warningLabels) {
        label->hide();
    }
}

}  // namespace nimbrel
