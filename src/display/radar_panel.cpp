/*
 * Keeps the radar's widgets in step with the feed, whose signals are all connected in the
 * constructor. Fetch signals drive the loading text, frame signals replace the picture, and others
 * fill the age line, warning labels and notices. The settings are read again at each signal, so a
 * changed option takes effect at the next one.
 */
#include "display/radar_panel.h"

#include <initializer_list>

#include "display/display_style.h"
#include "display/radar_picture.h"
#include "fetch/radar/radar_stills.h"
#include "sites/radar_site_geo.h"

namespace nimbrel {

namespace {

constexpr QSize BlankPictureSize{650, 500};
const QString LoadingText = QStringLiteral("Loading Radar ");
constexpr int ZoomNoticeMilliseconds = 5000;

}  // namespace

bool ShowRadarControls(const RadarControls& controls, const Settings& settings)
{
    if (!settings.ShowRadar) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{controls.Image1, controls.LoadingLab,
                                             controls.LastRadarLab1, controls.HintLab,
                                             controls.ZoomNoticeLab, controls.RefreshNoticeLab}) {
            control->hide();
        }
        return false;
    }
    controls.Image1->show();
    // Shown only while it holds text, so an empty label never appears over the picture.
    controls.RefreshNoticeLab->setVisible(!controls.RefreshNoticeLab->text().isEmpty());
    controls.LastRadarLab1->setVisible(settings.ShowBottomText);
    controls.HintLab->setVisible(settings.ShowHints);
    return true;
}

RadarPanel::RadarPanel(const Settings& settings, bool compactScreen, RadarControls controls,
                       RadarFeed& feed, QObject* parent)
    : QObject(parent),
      settings_(settings),
      compactScreen_(compactScreen),
      controls_(controls),
      feed_(feed)
{
    // Taken once, before any label is moved. FillWarningLabels adds its offset to these places, so
    // repeated calls do not push the labels further down.
    for (std::size_t i = 0; i < warningTops_.size(); ++i) {
        warningTops_[i] = controls_.warningLabels[i]->y();
    }
    connect(&feed, &RadarFeed::VisibilityDue, this, &RadarPanel::ShowControls);
    connect(&feed, &RadarFeed::FetchStarted, this, &RadarPanel::ShowFetchStarted);
    connect(&feed, &RadarFeed::LoadingShown, this, &RadarPanel::ShowLoading);
    connect(&feed, &RadarFeed::LoadingProgress, this, &RadarPanel::ShowLoadingProgress);
    connect(&feed, &RadarFeed::FrameShown, this, &RadarPanel::ShowFrame);
    connect(&feed, &RadarFeed::AgeLineChanged, this, &RadarPanel::ShowAgeLine);
    connect(&feed, &RadarFeed::WarningLabelsChanged, this, &RadarPanel::FillWarningLabels);
    connect(&feed, &RadarFeed::WarningsShown, this, &RadarPanel::ShowWarnings);
    connect(&feed, &RadarFeed::FetchFinished, this, &RadarPanel::ShowFetchFinished);
    connect(&feed, &RadarFeed::ZoomUnavailable, this, &RadarPanel::ShowZoomUnavailable);
    connect(&feed, &RadarFeed::RefreshNoticeChanged, this, &RadarPanel::ShowRefreshNotice);
    // Starting a single-shot timer again restarts its count, so a second notice within the five
    // seconds gets its full time.
    zoomNoticeTimer_.setSingleShot(true);
    zoomNoticeTimer_.setInterval(ZoomNoticeMilliseconds);
    connect(&zoomNoticeTimer_, &QTimer::timeout, controls_.ZoomNoticeLab, &QLabel::hide);
}

void RadarPanel::ShowControls() { ShowRadarControls(controls_, settings_); }

// The frames on show, their age line and their warnings stay under the loading text.
void RadarPanel::ShowFetchStarted()
{
    controls_.LoadingLab->setText(LoadingText + u'1');
    controls_.LoadingLab->show();
    controls_.HintLab->setVisible(settings_.ShowHints);
    // A negative index means that no frame is held yet; only then is there nothing worth keeping
    // on screen.
    if (feed_.NewestFrame() < 0) {
        ShowBlankPicture();
        controls_.LastRadarLab1->clear();
    }
}

void RadarPanel::ShowBlankPicture()
{
    QImage blank(BlankPictureSize, QImage::Format_RGB32);
    blank.fill(ToQColor(settings_.BackgroundColor));
    controls_.Image1->SetPicture(blank);
}

void RadarPanel::ShowLoading() { controls_.LoadingLab->show(); }

void RadarPanel::ShowLoadingProgress(int frameIndex)
{
    // Indexes start at 0 and the text at 1: frame 0 reads "Loading Radar 1".
    controls_.LoadingLab->setText(LoadingText + QString::number(frameIndex + 1));
}

void RadarPanel::ShowFrame(const QImage& frame)
{
    // A null image leaves the picture already on show in place.
    if (!frame.isNull()) {
        ShowRadarBMP(frame);
    }
}

// Visibility is settled first, so with the radar off the call still hides the controls before it
// returns. The signal comes after the picture is set, so its receivers find the new one.
void RadarPanel::ShowRadarBMP(const QImage& bitmap)
{
    SetRadarVisibility(settings_.ShowRadar);
    if (!settings_.ShowRadar) {
        return;
    }
    if (compactScreen_) {
        FitToCompactScreen();
    }
    controls_.Image1->SetPicture(bitmap);
    emit PictureShown();
}

// A desktop too small for the picture where it stands gets it stretched to the largest size of
// the same shape that fits between its place and the desktop's edges.
void RadarPanel::FitToCompactScreen()
{
    const QWidget* window = controls_.Image1->window();
    const QPoint place = controls_.Image1->mapTo(window, QPoint(0, 0));
    // What is left of the window to the right of and below the picture's top left corner.
    const QSize room = window->size() - QSize(place.x(), place.y());
    const QSize picture(RadarPictureWidth, RadarPictureHeight);
    if (room.width() >= picture.width() && room.height() >= picture.height()) {
        return;
    }
    controls_.Image1->SetScaledContents(true);
    // With room for the full width but only half the height, the box becomes half as wide and half
    // as high. The lower bound of one pixel covers a picture placed at or beyond the window's
    // edge, where the room would be zero or negative.
    controls_.Image1->resize(picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio));
}

void RadarPanel::ShowZoomUnavailable()
{
    controls_.LoadingLab->hide();
    controls_.ZoomNoticeLab->show();
    // Brought to the front, or widgets stacked higher could cover it.
    controls_.ZoomNoticeLab->raise();
    zoomNoticeTimer_.start();
}

void RadarPanel::ShowRefreshNotice(const QString& notice)
{
    QLabel* label = controls_.RefreshNoticeLab;
    label->setText(notice);
    // The width must fit the new text before centring uses it: a 200 pixel label over a 650 pixel
    // picture starts 225 pixels in from the picture's left edge.
    label->adjustSize();
    label->move(controls_.Image1->x() + (controls_.Image1->width() - label->width()) / 2,
                label->y());
    label->setVisible(!notice.isEmpty() && settings_.ShowRadar);
    label->raise();
}

// The two lines below the picture follow the settings rather than the argument; hiding also takes
// away the loading text, both notices and the warnings.
void RadarPanel::SetRadarVisibility(bool visible)
{
    controls_.Image1->setVisible(visible);
    controls_.LastRadarLab1->setVisible(settings_.ShowBottomText && settings_.ShowRadar);
    controls_.HintLab->setVisible(settings_.ShowHints && settings_.ShowRadar);
    if (!visible) {
        controls_.LoadingLab->hide();
        controls_.ZoomNoticeLab->hide();
        controls_.RefreshNoticeLab->hide();
        ShowWarnings(false);
    }
}

void RadarPanel::ShowAgeLine(const QString& line, bool refreshed)
{
    // The call also updates the controls' visibility, which therefore happens on a compact screen
    // too, though the age line's text is not changed there.
    if (!ShowRadarControls(controls_, settings_) || compactScreen_) {
        return;
    }
    controls_.LastRadarLab1->setText(line);
    controls_.LastRadarLab1->adjustSize();  // the design width cuts the date off
    // Without a refresh, both lines are hidden whatever the settings say.
    controls_.LastRadarLab1->setVisible(refreshed && settings_.ShowBottomText &&
                                        settings_.ShowRadar);
    controls_.HintLab->setVisible(refreshed && settings_.ShowHints && settings_.ShowRadar);
}

void RadarPanel::FillWarningLabels(const std::vector<WarningLabelText>& labels)
{
    // Below a still's title strip, which the first label would cover.
    const int below = feed_.ServesStills() ? RadarStillTitleHeight : 0;
    // Runs over the labels, not the warnings, so texts beyond the last label are not shown.
    for (std::size_t i = 0; i < controls_.warningLabels.size(); ++i) {
        QLabel* label = controls_.warningLabels[i];
        // Filling leaves every label hidden; ShowWarnings brings the filled ones up.
        label->hide();
        if (i >= labels.size()) {
            label->clear();  // a warning no longer in force
            continue;
        }
        label->setText(labels[i].text);
        SetTextColour(label, ToQColor(labels[i].colour));
        label->adjustSize();
        label->move(label->x(), warningTops_[i] + below);
    }
}

// A label's text tells whether it is in use: empty ones stay hidden even when warnings are to be
// shown.
void RadarPanel::ShowWarnings(bool shown)
{
    for (QLabel* label : controls_.warningLabels) {
        if (!shown) {
            label->hide();
        } else if (!label->text().isEmpty()) {
            label->show();
        }
    }
}

void RadarPanel::ShowFetchFinished()
{
    controls_.LoadingLab->hide();
    // Put back to the first frame's text, so a later showing does not begin with the last number
    // reached.
    controls_.LoadingLab->setText(LoadingText + u'1');
    controls_.LastRadarLab1->setVisible(settings_.ShowBottomText && settings_.ShowRadar);
    controls_.HintLab->setVisible(settings_.ShowHints && settings_.ShowRadar);
}

}  // namespace nimbrel
