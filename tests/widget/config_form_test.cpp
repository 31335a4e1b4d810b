/*
 * Drives the settings dialog through its real controls and checks what reaches the settings, the
 * display behind it and the saved file. The fixture's Dialog creates the dialog over the display
 * on first use, so a test can prepare the shared state before that; Shown also shows it. Controls
 * write to the settings at once, Cancel has to restore them, and OK saves them and decides whether
 * a refresh is due. Other tests cover the place list, the layout of the texts, the effect of a
 * radar server's layout, the siren test and the dialog opened over a running saver.
 */
#include "config/config_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "commands/start_settings.h"
#include "config/colour_box.h"
#include "config/config_form.h"
#include "form1_fixture.h"
#include "platform/pointer_state.h"
#include "session/radar_time.h"
#include "settings/settings_store.h"
#include "settings/settings_table.h"
#include "support/radar_servers.h"
#include "support/test_again.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::WaitForFetches;

// Every setting as `--settings` lists it, one per line.
std::string SettingLines(const Settings& settings)
{
    // Going through the table brings in a newly added setting without a change here. With one
    // setting a line, a failed comparison shows which of them differ.
    QStringList lines;
    for (const SettingField& field : SettingsTable()) {
        lines << field.name + u'=' + FormatSetting(settings, field);
    }
    return lines.join(u'\n').toStdString();
}

// Qt emits activated only when the user picks an item, not when code sets the index, so it is
// emitted by hand. The ASSERT leaves just this helper: a caller goes on after an unknown item,
// with the failure recorded.
void Choose(QComboBox* box, const QString& item)
{
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << qPrintable(item);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Searches the dialog's descendants at every depth. Without a match it records a failure and
// returns null, so a caller has to check the pointer before using it.
const QLabel* LabelWithText(const QWidget& dialog, const char* start)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String(start))) {
            return label;
        }
    }
    ADD_FAILURE() << "no label " << start;
    return nullptr;
}

// Setting the row does not emit itemClicked, so the signal is sent as well. The row must exist, as
// the item is looked up by it.
void ClickPlace(QListWidget* list, int row)
{
    list->setCurrentRow(row);
    emit list->itemClicked(list->item(row));
}

// The settings dialog over a display on a 1920 x 1080 desktop, as the configure run has it.
class ConfigFormTest : public Form1Test {
protected:
    // Set before the display or the dialog exists. Tests of the running saver change the mode
    // before they first call Form().
    ConfigFormTest() { state.saverMode = SaverMode::Configure; }

    // The display has to come first, because the dialog is built on its session. Later calls
    // return the same dialog, so settings changed after the first call do not pass through its
    // construction.
    TConfigForm& Dialog()
    {
        if (!dialog) {
            TForm1& display = Form();
            dialog = std::make_unique<TConfigForm>(state, display.Session(), display);
        }
        return *dialog;
    }

    TConfigForm& Shown()
    {
        Dialog().show();
        return *dialog;
    }

    Settings SavedSettings() const
    {
        // Reads the file again through a store of its own and into fresh settings, so the result
        // shows what was written and not what is still in memory.
        platform::RegistryStore saved(registry.FilePath());
        (void)LoadRegistry(saved);
        Settings settings;
        ReadSettings(settings, saved, now);
        return settings;
    }

    std::unique_ptr<TConfigForm> dialog;  // goes before the display it draws on
};

TEST_F(ConfigFormTest, ShowingTheDialogChangesNoSetting)
{
    // Filling a control can make it report a change and write back a different value. The settings
    // are therefore given values that such a write would lose, among them a colour given as a bare
    // number and a port of 0.
    Settings& settings = state.settings;
    settings.RadarLocationBoxIndex = 12;
    settings.RadarReflectivityBoxIndex = 4;
    settings.TimeIndex = 2;
    settings.TemperatureUnits = 'C';
    settings.WindSpeedUnits = 'K';
    settings.TornadoSiren = false;
    settings.CitiesBoxChecked = false;
    settings.UseProxyServer = true;
    settings.ProxyPort = 0;
    settings.TimeColor = 0x123456;
    settings.StateBoxItemIndex = 40;
    settings.PlaceListItemIndex = 3;
    settings.CountryName = QStringLiteral("UNITED STATES");  // the country box writes it back
    // Taken before the dialog exists, so that both its construction and its showing are covered by
    // the comparison.
    const std::string before = SettingLines(settings);

    TConfigForm& dialog = Shown();

    EXPECT_EQ(SettingLines(settings), before);
    EXPECT_EQ(dialog.RadarLocationBox->currentIndex(), 12);
    EXPECT_EQ(dialog.TimeColorBox->Value(), 0x123456u);
    // A port of 0 stands for none and is shown as an empty field.
    EXPECT_TRUE(dialog.ProxyServerPortEd->text().isEmpty());
    EXPECT_TRUE(dialog.ProxyServerEd->isEnabled());
    EXPECT_EQ(dialog.StateBox->currentText(), QStringLiteral("Puerto Rico"));
    EXPECT_EQ(dialog.PlaceListBox->currentRow(), 3);
    EXPECT_EQ(dialog.WeatherStationCodeLabs[0]->text(), QStringLiteral("KNYC"));
}

TEST_F(ConfigFormTest, ControlsChangeTheDisplayAndThePreviewAtOnce)
{
    state.settings.ShowRadar = false;
    TConfigForm& dialog = Shown();
    TestForm1& form = Form();

    const int red = dialog.BackgroundColorBox->findText(QStringLiteral("Red"));
    dialog.BackgroundColorBox->setCurrentIndex(red);
    emit dialog.BackgroundColorBox->activated(red);
    // The settings keep red in the lowest byte, the reverse of the usual RRGGBB notation, so red
    // is 0x0000FF.
    EXPECT_EQ(state.settings.BackgroundColor, 0x0000FFu);
    EXPECT_EQ(dialog.Image2->pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));

    dialog.TimeBox->setCurrentIndex(3);
    EXPECT_EQ(state.settings.TimeIndex, 3);
    EXPECT_EQ(form.Label4->text(), QStringLiteral("14:05"));

    dialog.ShowDateBox->setChecked(false);
    EXPECT_FALSE(state.settings.ShowDate);
    // isHidden tells whether the label itself was hidden. isVisible would also be false because
    // its window is not shown, and would prove nothing.
    EXPECT_TRUE(form.Label6->isHidden());

    // The slider is taken to both ends to check the whole span, and it is left at 100 for the
    // label and the timer checked below.
    dialog.RadarSlider->setValue(dialog.RadarSlider->minimum());
    EXPECT_EQ(state.settings.RadarSliderPosition, -100);
    dialog.RadarSlider->setValue(dialog.RadarSlider->maximum());
    EXPECT_EQ(state.settings.RadarSliderPosition, 100);
    EXPECT_EQ(dialog.RadarSliderValueLab->text(), QStringLiteral("100"));
    EXPECT_EQ(form.Session().Radar().RadarTimer()->interval(), RadarTimerInterval(100));

    // The labels are shown first, since the check below would also pass for labels that had been
    // hidden from the start.
    for (QLabel* label : {form.WarningLab1, form.WarningLab2, form.WarningLab3, form.WarningLab4}) {
        label->show();
    }
    dialog.WarningsTextBox->setChecked(false);
    for (QLabel* label : {form.WarningLab1, form.WarningLab2, form.WarningLab3, form.WarningLab4}) {
        EXPECT_TRUE(label->isHidden());
    }
}

TEST_F(ConfigFormTest, TheControlsOfferTheRangesOfTheSettings)
{
    TConfigForm& dialog = Dialog();
    // The expected limits come from the settings table, so a control cannot drift away from the
    // values that the table accepts.
    EXPECT_EQ(dialog.RadarSlider->minimum(), FindSetting("RadarSliderPosition")->range.minimum);
    EXPECT_EQ(dialog.RadarSlider->maximum(), FindSetting("RadarSliderPosition")->range.maximum);
    EXPECT_EQ(dialog.UpdateMinutesEd->minimum(), FindSetting("UpdateMinutes")->range.minimum);
    EXPECT_EQ(dialog.UpdateMinutesEd->maximum(), FindSetting("UpdateMinutes")->range.maximum);
    // The index counts from 0, so a box has one item more than its highest index.
    EXPECT_EQ(dialog.RadarLocationBox->count(),
              FindSetting("RadarLocationBoxIndex")->range.maximum + 1);
    EXPECT_EQ(dialog.RadarReflectivityBox->count(),
              FindSetting("RadarReflectivityBoxIndex")->range.maximum + 1);
    EXPECT_EQ(dialog.TimeBox->count(), FindSetting("TimeIndex")->range.maximum + 1);
}

TEST_F(ConfigFormTest, TheProxyPortTakesWholeNumbersOnly)
{
    state.settings.ProxyPort = 8080;
    TConfigForm& dialog = Shown();
    EXPECT_FALSE(dialog.ProxyServerPortEd->isEnabled());
    dialog.UseProxyServerBox->setChecked(true);
    EXPECT_TRUE(dialog.ProxyServerPortEd->isEnabled());

    // The rows run one after another in the same field. "31x" is refused and leaves the 3128 of
    // the row before it, while an empty field sets 0. The last row shows that a number is taken
    // again after that.
    const struct {
        const char* typed;
        int port;
    } cases[] = {{"3128", 3128}, {"31x", 3128}, {"", 0}, {"abc", 0}, {"80", 80}};
    for (const auto& c : cases) {
        dialog.ProxyServerPortEd->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(state.settings.ProxyPort, c.port) << c.typed;
    }
    // The text is longer than a setting may be, and the setting receives it cut to the limit.
    dialog.ProxyServerEd->setText(QString(200, u'p'));
    EXPECT_EQ(state.settings.ProxyServer.size(), SettingTextLength);
    EXPECT_EQ(dialog.ProxyPasswordEd->echoMode(), QLineEdit::Password);
}

// At twice the pixels (a desktop scaled by 2) the preview holds a pixel for every screen pixel
// it covers, not the label's size enlarged.
TEST_F(ConfigFormTest, ThePreviewIsSharpAtTwiceThePixels)
{
    // Qt reads the scale factor when the application starts, so it cannot be changed here. The
    // test runs itself again with the variable set. In that run the ratio is 2 and this branch is
    // passed over, which also keeps it from starting yet another run.
    if (qApp->devicePixelRatio() != 2) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        testing_support::RunThisTestAgain(environment, QStringLiteral("a desktop scaled by 2"));
        return;
    }
    state.settings.ShowRadar = false;
    TConfigForm& dialog = Shown();
    Form();
    const int red = dialog.BackgroundColorBox->findText(QStringLiteral("Red"));
    emit dialog.BackgroundColorBox->activated(red);

    const QPixmap preview = dialog.Image2->pixmap();
    // A pixmap's size counts device pixels and the label's counts logical ones, so the two differ
    // by the ratio.
    EXPECT_EQ(preview.devicePixelRatio(), 2);
    EXPECT_EQ(preview.size(), dialog.Image2->size() * 2);
}

TEST_F(ConfigFormTest, CancelPutsEverythingBackAndSavesNothing)
{
    // A second station is filled in because choosing a place moves the station in slot 0 to slot
    // 1. Cancel has to restore more than the first slot.
    state.settings.Stations[1] = {QStringLiteral("KSEA"), QStringLiteral("Seattle"), 47.4, -122.3,
                                  400};
    const std::string before = SettingLines(state.settings);
    TestForm1& form = Form();
    // Starts without a pending refresh, so one that is due after Cancel can only have come from
    // the dialog.
    form.Session().SetRefreshDue(false);
    TConfigForm& dialog = Shown();

    dialog.RadarLocationBox->setCurrentIndex(3);
    dialog.ShowRadarBox->setChecked(false);
    dialog.UseProxyServerBox->setChecked(true);
    dialog.ProxyServerPortEd->setText(QStringLiteral("3128"));
    dialog.SaveSettingsOnExitBox->setChecked(false);
    ClickPlace(dialog.PlaceListBox, 0);
    ClickPlace(dialog.PlaceListBox, 1);
    // Makes sure the changes took effect. Otherwise the comparison after Cancel would pass without
    // anything having been put back.
    ASSERT_NE(SettingLines(state.settings), before);
    EXPECT_TRUE(form.Image1->isHidden());

    dialog.CancelBut->click();

    state.settings.SaveOnExit = true;  // the one setting Cancel leaves as the user set it
    EXPECT_EQ(SettingLines(state.settings), before);
    EXPECT_FALSE(form.Session().RefreshDue());
    EXPECT_FALSE(form.Image1->isHidden()) << "the radar view is back";
    EXPECT_FALSE(QFile::exists(registry.FilePath()));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ConfigFormTest, OkSavesAndAsksForARefreshWhenTheDownloadsChange)
{
    // In this mode the saver goes on after OK. In the configure mode set by the fixture, OK stops
    // the timers, as the next test checks.
    state.saverMode = SaverMode::FullScreen;
    const struct {
        const char* what;
        std::function<void(TConfigForm&)> change;
        bool refresh;
    } cases[] = {
        {"nothing", [](TConfigForm&) {}, false},
        {"interval", [](TConfigForm& d) { d.UpdateMinutesEd->setValue(30); }, false},
        {"radar site", [](TConfigForm& d) { d.RadarLocationBox->setCurrentIndex(7); }, true},
        {"an overlay", [](TConfigForm& d) { d.RiversBox->setChecked(false); }, true},
        {"a place", [](TConfigForm& d) { ClickPlace(d.PlaceListBox, 2); }, true},
    };
    TestForm1& form = Form();
    form.Session().MainTimer()->start();
    for (const auto& c : cases) {
        // The flag is preset to the opposite of what is expected, so OK must actively clear it in
        // one case and set it in the other. A dialog that left it alone would fail every row.
        form.Session().SetRefreshDue(!c.refresh);
        // The same dialog is shown again for each row and the earlier changes stay. Each round is
        // therefore measured against the settings as they stood when it was shown.
        TConfigForm& dialog = Shown();
        c.change(dialog);
        dialog.OKBut->click();
        EXPECT_EQ(form.Session().RefreshDue(), c.refresh) << c.what;
        EXPECT_EQ(SettingLines(SavedSettings()), SettingLines(state.settings)) << c.what;
        EXPECT_TRUE(form.Session().MainTimer()->isActive()) << "the saver goes on";
    }
}

TEST_F(ConfigFormTest, ClosingAConfigureRunStopsTheHiddenDisplay)
{
    // The mode is still Configure here, so no saver remains once the dialog is closed, and timers
    // left running would work for a display nobody sees.
    TestForm1& form = Form();
    form.Session().MainTimer()->start();
    Shown().OKBut->click();
    EXPECT_FALSE(form.Session().MainTimer()->isActive());
    EXPECT_FALSE(form.Session().Radar().RadarTimer()->isActive());
}

TEST_F(ConfigFormTest, CanadaAfterAStateKeepsItsIndexOnlyWhereAProvinceHasIt)
{
    TConfigForm& dialog = Shown();
    // Canada has 13 entries, 0 to 12. State 33 has no counterpart and leaves nothing selected,
    // with an empty place list. State 2 keeps index 2, and the places of that province are listed.
    const struct {
        int state;
        int province;
        bool listed;
    } cases[] = {{33, -1, false}, {2, 2, true}};
    for (const auto& c : cases) {
        // The round before ended on Canada, so each one returns to the United States before it
        // picks its state.
        Choose(dialog.CountryBox, QStringLiteral("United States"));
        dialog.StateBox->setCurrentIndex(c.state);
        emit dialog.StateBox->activated(c.state);
        Choose(dialog.CountryBox, QStringLiteral("Canada"));
        EXPECT_EQ(dialog.StateLab->text(), QStringLiteral("Province"));
        EXPECT_EQ(dialog.StateBox->count(), 13);
        EXPECT_EQ(dialog.StateBox->currentIndex(), c.province);
        EXPECT_EQ(dialog.PlaceListBox->count() > 0, c.listed) << c.state;
    }
}

TEST_F(ConfigFormTest, AnotherCountryListsItsStationsWithoutAStateBox)
{
    TConfigForm& dialog = Shown();
    Choose(dialog.CountryBox, QStringLiteral("Denmark"));
    EXPECT_TRUE(dialog.StateBox->isHidden());
    EXPECT_TRUE(dialog.StateLab->isHidden());
    ASSERT_GT(dialog.PlaceListBox->count(), 0);
    // Choosing the country stores its name in capitals. Choosing a place, further down, stores it
    // as the box spells it.
    EXPECT_EQ(state.settings.CountryName, QStringLiteral("DENMARK"));

    ClickPlace(dialog.PlaceListBox, 0);
    EXPECT_EQ(state.settings.Stations[0].name, dialog.PlaceListBox->item(0)->text());
    EXPECT_EQ(dialog.WeatherStationNameLabs[0]->text(), state.settings.Stations[0].name);
    // The new place takes slot 0 and the station that was there moves down one.
    EXPECT_EQ(dialog.WeatherStationCodeLabs[1]->text(), QStringLiteral("KNYC"));
    EXPECT_EQ(state.settings.CountryName, QStringLiteral("Denmark"));
}

void PressKey(QWidget* widget, Qt::Key key)
{
    // Only the press is sent, and straight to the widget, so the test does not depend on which
    // widget has the focus.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

TEST_F(ConfigFormTest, ThePlaceListChoosesByKeyboardAndKeepsEnterFromOk)
{
    TConfigForm& dialog = Shown();
    Choose(dialog.CountryBox, QStringLiteral("Denmark"));
    QListWidget* list = dialog.PlaceListBox;
    ASSERT_GT(list->count(), 2);
    list->setCurrentRow(0);
    // The rows build on each other: from row 0, Down leads to 1, Down to 2, and Up back to 1.
    const struct {
        Qt::Key move;
        Qt::Key choose;
        int row;
    } cases[] = {{Qt::Key_Down, Qt::Key_Return, 1},
                 {Qt::Key_Down, Qt::Key_Space, 2},
                 {Qt::Key_Up, Qt::Key_Enter, 1}};
    for (const auto& c : cases) {
        PressKey(list, c.move);
        PressKey(list, c.choose);
        EXPECT_EQ(state.settings.Stations[0].name, list->item(c.row)->text()) << c.row;
        // An Enter that the list did not handle would pass on to the dialog, whose default button
        // would close it.
        EXPECT_TRUE(dialog.isVisible()) << "the key did not press OK";
    }
}

// Each text shows whole: no control covers another, and a label too short for its text elides it.
TEST_F(ConfigFormTest, TextsShowWhole)
{
    state.settings.Stations[1].name =
        QStringLiteral("Dallas/Fort Worth International Airport, Terminal Building");
    TConfigForm& dialog = Shown();

    QLabel* name = dialog.WeatherStationNameLabs[1];
    // The name is far too long for its label, so it must end in an ellipsis, the character U+2026.
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(dialog.WeatherStationNameLabs[0]->text(), state.settings.Stations[0].name);

    const QLabel* caption = LabelWithText(dialog, "Minutes");
    const QLabel* note = LabelWithText(dialog, "Many companies");
    ASSERT_TRUE(caption != nullptr && note != nullptr);
    const QSpinBox* minutes = dialog.UpdateMinutesEd;
    EXPECT_GE(minutes->width(), minutes->sizeHint().width()) << "999 shows whole";
    // Geometries are relative to the parent widget, so they can be compared because these controls
    // share one.
    for (const QWidget* neighbour :
         {static_cast<const QWidget*>(dialog.UpdateOnBox), static_cast<const QWidget*>(caption)}) {
        EXPECT_FALSE(neighbour->geometry().intersects(minutes->geometry()));
        EXPECT_GE(neighbour->width(), neighbour->sizeHint().width());
    }
    // The note wraps, so the height it needs depends on its width, and its size hint alone would
    // not settle this.
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "its last line shows whole";
    EXPECT_LE(note->geometry().bottom(), note->parentWidget()->contentsRect().bottom());
}

// Today's stills have their map and product built in. Which layout a server keeps is known once
// it has answered, which may be while the dialog is up.
TEST_F(ConfigFormTest, TodaysRadarTakesTheMapBoxesAndTheProductAwayAndSaysWhy)
{
    // Filled in by the server when it starts, so the host names below must be made after that.
    int port = 0;
    const auto radar = testing_support::StartTodaysRadarServer(port);
    state.settings.RadarServer1 = state.settings.AlertsServer = testing_support::LoopbackHost(port);
    state.settings.RadarServer2.clear();  // no fall-back
    TConfigForm& dialog = Shown();
    const QLabel* note = dialog.RadarLayoutNoteLab;
    // isVisibleTo asks about the control within its own parent. isVisible would also be false
    // whenever another tab is in front.
    EXPECT_FALSE(note->isVisibleTo(note->parentWidget())) << "not heard from yet";
    EXPECT_TRUE(dialog.TopoBox->isVisibleTo(dialog.TopoBox->parentWidget()));

    Form().Session().RunRadar(true, false);
    // The layout is known only after the answers have arrived through the event loop, so the
    // checks must wait for the fetches to end.
    ASSERT_TRUE(WaitForFetches(Form()));
    EXPECT_TRUE(note->isVisibleTo(note->parentWidget()));
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "its last line shows whole";
    EXPECT_FALSE(dialog.RadarReflectivityBox->isEnabled());
    for (const QCheckBox* box : {dialog.TopoBox, dialog.CountiesBox, dialog.WarningsBox,
                                 dialog.LegendBox, dialog.RangeRingBox}) {
        EXPECT_FALSE(box->isVisibleTo(box->parentWidget())) << box->text().toStdString();
    }
    const QCheckBox* labels = dialog.WarningsTextBox;
    EXPECT_TRUE(labels->isVisibleTo(labels->parentWidget())) << "the alerts give the labels";
    EXPECT_FALSE(labels->geometry().intersects(note->geometry()));
}

TEST_F(ConfigFormTest, AStationLabelFetchesItsSlot)
{
    ServeReports(testing_support::SampleServerOptions());
    // Slot 2 gets a station unlike the one in slot 0, so the name shown at the end proves which
    // slot was fetched.
    state.settings.Stations[2] = {QStringLiteral("KSEA"), QStringLiteral("Seattle"), 47.4, -122.3,
                                  400};
    TConfigForm& dialog = Shown();
    QLabel* label = dialog.WeatherStationNameLabs[2];
    // A release is sent without a press before it, which is enough for the label to act on.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(3, 3), label->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &click);
    ASSERT_TRUE(WaitForFetches(Form()));
    EXPECT_EQ(Form().Session().Conditions().Observation().StationName, QStringLiteral("Seattle"));
    EXPECT_EQ(Form().TempLab5->text(), QStringLiteral("Seattle"));
}

TEST_F(ConfigFormTest, TheSirenTestSaysWhatSoundsAndWaitsForItsEnd)
{
    TConfigForm& dialog = Shown();
    dialog.SirenTestBut->click();
    // The note is looked for among the dialog's children by its title. The click has already
    // returned by now, so the note does not block while the siren sounds.
    const auto notes = dialog.findChildren<QDialog*>();
    const auto note = std::find_if(notes.begin(), notes.end(), [](const QDialog* window) {
        return window->windowTitle() == QStringLiteral("Tornado Siren Test");
    });
    ASSERT_NE(note, notes.end());
    EXPECT_TRUE((*note)->isVisible());
    EXPECT_FALSE(dialog.SirenTestBut->isEnabled()) << "one siren at a time";
}

TEST_F(ConfigFormTest, TheCKeyShowsTheDialogOverTheSaverWhichGoesOn)
{
    state.saverMode = SaverMode::FullScreen;
    TestForm1& form = Form();
    TConfigForm& dialog = Dialog();
    // exec runs an event loop of its own, so sending the C key below does not return until the
    // dialog has closed.
    QObject::connect(&form, &TForm1::ConfigFormRequested, &dialog, &QDialog::exec);
    form.show();
    const int pointer = platform::PointerDisplayCount();
    bool shownWithPointer = false;
    // Queued before the key is sent, so it runs inside the dialog's loop. It looks at the dialog
    // and the pointer count while both are in effect, then closes the dialog with Escape. Without
    // it the test would hang.
    QTimer::singleShot(0, [&] {
        shownWithPointer = dialog.isVisible() && platform::PointerDisplayCount() == pointer + 1;
        testing_support::SendKey(dialog, QEvent::KeyPress, Qt::Key_Escape);
    });
    testing_support::ReleaseKey(form, Qt::Key_C);
    // The release of the Escape that closed the dialog arrives at the display afterwards, and it
    // must not end the saver.
    testing_support::SendKey(form, QEvent::KeyRelease, Qt::Key_Escape);

    EXPECT_TRUE(shownWithPointer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(form.isVisible());
    // Showing the dialog raised the count by one, and closing it has to take that one back, or the
    // pointer would stay visible over the saver.
    EXPECT_EQ(platform::PointerDisplayCount(), pointer);
}

}  // namespace
}  // namespace nimbrel
