// The page "Temperature": country, state or province, place, and the five remembered stations.
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "config/config_controls.h"
#include "config/config_form.h"
#include "directory/place_choice.h"
#include "directory/region_tables.h"
#include "display/form1.h"

namespace nimbrel {

namespace {

constexpr int RegionRowsVisible = 20;
constexpr int StationRowHeight = 20;
const QString UnitedStates = QStringLiteral("UNITED STATES");
const QString Canada = QStringLiteral("CANADA");

// Changes a copy of the label's palette and hands it back, so the label's other colours stay as
// they are.
void SetTextColour(QLabel* label, Qt::GlobalColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Enter or Space on the place list chooses the place under the cursor, as a click does. The list
// keeps the key: Enter would otherwise go on to the dialog and press OK.
bool ChoosesPlace(const QEvent* event)
{
    // The type must be checked first, because the cast below is valid for key events alone.
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

// The two combo boxes are connected through activated, which the user's choices raise and code
// does not. ShowLocationPage therefore calls their handlers itself after setting the indices.
QWidget* TConfigForm::CreateLocationPage()
{
    auto* page = new QWidget;
    auto* group = Placed(new QGroupBox(QStringLiteral(" Select Location "), page), "LocationGroup",
                         6, 4, 277, 368);
    CountryBox = Placed(new QComboBox(group), "CountryBox", 10, 22, 190, 24);
    CountryBox->setMaxVisibleItems(RegionRowsVisible);
    CountryLab = Placed(new QLabel(QStringLiteral("Country"), group), "CountryLab", 206, 22, 65, 24);
    StateBox = Placed(new QComboBox(group), "StateBox", 10, 52, 190, 24);
    StateBox->setMaxVisibleItems(RegionRowsVisible);
    StateLab = Placed(new QLabel(QStringLiteral("State"), group), "StateLab", 206, 52, 65, 24);
    PlaceListBox = Placed(new QListWidget(group), "PlaceListBox", 10, 82, 255, 180);
    // The list above ends at 82 + 180 = 262. Five rows of 20 from 266 end at 366, just inside the
    // group's height of 368.
    CreateStationLabels(group, 266);

    connect(CountryBox, &QComboBox::activated, this, &TConfigForm::CountryBoxSelect);
    connect(StateBox, &QComboBox::activated, this, &TConfigForm::StateBoxSelect);
    connect(PlaceListBox, &QListWidget::itemClicked, this, &TConfigForm::PlaceListBoxClick);
    // The dialog thereby sees the list's keys before the list does, which lets eventFilter keep
    // Enter from going further.
    PlaceListBox->installEventFilter(this);
    return page;
}

void TConfigForm::CreateStationLabels(QWidget* page, int top)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    for (int row = 0; row < StationSlotCount; ++row) {
        const int y = top + row * StationRowHeight;
        WeatherStationCodeLabs[row] = Placed(new QLabel(page), "", 10, y, 50, StationRowHeight);
        WeatherStationNameLabs[row] = Placed(new QLabel(page), "", 62, y, 205, StationRowHeight);
        for (QLabel* label : {WeatherStationCodeLabs[row], WeatherStationNameLabs[row]}) {
            label->setTextFormat(Qt::PlainText);  // names from the settings file
            // The names count from 1 while the arrays count from 0: row 0 gives
            // WeatherStationCodeLab1 and WeatherStationNameLab1.
            label->setObjectName(QStringLiteral("WeatherStation%1Lab%2")
                                     .arg(label == WeatherStationCodeLabs[row] ? "Code" : "Name")
                                     .arg(row + 1));
            label->setFont(underlined);
            label->setCursor(Qt::PointingHandCursor);
            label->setToolTip(QStringLiteral("Get Weather"));
            label->installEventFilter(this);
        }
    }
}

// The place list's keys; the station labels: red under the pointer, and a click fetches their
// station.
bool TConfigForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here. Other keys, such as the arrows, go on to the list and
    // move its cursor without choosing a place.
    if (watched == PlaceListBox && ChoosesPlace(event)) {
        PlaceListBoxClick();
        return true;
    }
    for (int row = 0; row < StationSlotCount; ++row) {
        // Yields the label of this row that the event belongs to, or null if it belongs to
        // neither, so that just the label under the pointer changes colour and not its neighbour.
        QLabel* label = WeatherStationCodeLabs[row] == watched ? WeatherStationCodeLabs[row]
                        : WeatherStationNameLabs[row] == watched ? WeatherStationNameLabs[row]
                                                                 : nullptr;
        if (label == nullptr) {
            continue;
        }
        // Enter and Leave are noted and still passed to the base class; the mouse release is used
        // up.
        if (event->type() == QEvent::Enter) {
            GoRed(label);
        } else if (event->type() == QEvent::Leave) {
            GoBlack(label);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Station numbers run from 1 to 5, so array row 0 is station 1.
            WeatherStationNameLabClick(row + 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TConfigForm::GoRed(QLabel* label) { SetTextColour(label, Qt::red); }

void TConfigForm::GoBlack(QLabel* label) { SetTextColour(label, Qt::black); }

// Brings the page in line with the settings, in an order that matters: the directory is loaded
// before the countries are read from it, the boxes get their indices before the handlers build the
// place list from them, and the row is selected last.
void TConfigForm::ShowLocationPage()
{
    DirectoryState& directory = state_.directory;
    LoadBigList(directory);
    CountryBox->clear();
    CountryBox->addItems(GetCountryNames(directory.StationDirectory));
    // Set before CountryBoxSelect runs, since that method reads this index, refills the box and
    // selects the same index again.
    StateBox->setCurrentIndex(settings_.StateBoxItemIndex);
    CountryBox->setCurrentIndex(settings_.CountryBoxItemIndex);
    StateBoxSelect();
    CountryBoxSelect();
    if (directory.DirectoryLoaded) {
        // This has to follow the handlers, because ShowPlaceList clears the list and its selection
        // with it. Setting the row raises no itemClicked, so showing the page does not choose the
        // place anew.
        PlaceListBox->setCurrentRow(settings_.PlaceListItemIndex);
    }
    ShowStationLabels();
}

void TConfigForm::ShowStationLabels()
{
    for (int row = 0; row < StationSlotCount; ++row) {
        WeatherStationCodeLabs[row]->setText(settings_.Stations[row].code);
        // A name too long for its label ends in an ellipsis rather than in half a letter.
        QLabel* name = WeatherStationNameLabs[row];
        name->setText(name->fontMetrics().elidedText(settings_.Stations[row].name, Qt::ElideRight,
                                                     name->width()));
    }
}

// Trimmed and in capitals, so that it can be compared with UnitedStates and Canada.
QString TConfigForm::CountryText() const { return CountryBox->currentText().trimmed().toUpper(); }

void TConfigForm::CountryBoxSelect()
{
    // Without a directory there are no places to list, and the country name in the settings stays
    // as it was.
    if (!state_.directory.DirectoryLoaded) {
        return;
    }
    const QString country = CountryText();
    settings_.CountryName = country.left(SettingTextLength);
    // Read before clear(), which would leave -1 here.
    const int remembered = StateBox->currentIndex();
    const bool regions = country == UnitedStates || country == Canada;
    StateLab->setText(country == Canada ? QStringLiteral("Province") : QStringLiteral("State"));
    StateBox->setVisible(regions);
    StateLab->setVisible(regions);
    // Other countries have no regions: their places are listed together, and the hidden StateBox
    // keeps its contents and index for a later return.
    if (!regions) {
        ShowPlaceList(CountryPlaces(state_.directory.StationDirectory, country));
        return;
    }
    StateBox->clear();
    StateBox->addItems(RegionNames(country == Canada ? ProvinceTable() : StateTable()));
    // States and provinces differ in number. An index of 40 carried over to a list of 20 becomes
    // -1, which means no selection; an index of 4 stays 4.
    StateBox->setCurrentIndex(remembered < StateBox->count() ? remembered : -1);
    StateBoxSelect();
}

void TConfigForm::StateBoxSelect()
{
    const QString country = CountryText();
    if (!state_.directory.DirectoryLoaded || (country != UnitedStates && country != Canada)) {
        return;
    }
    // This must be the same table that CountryBoxSelect filled the box from, or the index would
    // pick the code of another region.
    const auto& table = country == Canada ? ProvinceTable() : StateTable();
    ShowPlaceList(RegionPlaces(state_.directory.StationDirectory,
                               RegionCode(table, StateBox->currentIndex())));
}

void TConfigForm::ShowPlaceList(const PlaceList& places)
{
    // The list and places_ change together, so row n of the list belongs to places_.lines[n].
    // PlaceListBoxClick depends on that.
    places_ = places;
    PlaceListBox->clear();
    PlaceListBox->addItems(places_.names);
}

// A click with no entry selected (an empty list) changes nothing.
void TConfigForm::PlaceListBoxClick()
{
    const int row = PlaceListBox->currentRow();
    // currentRow() is -1 when nothing is selected. The upper bound protects the access to
    // places_.lines[row] below.
    if (!state_.directory.DirectoryLoaded || row < 0 || row >= places_.lines.size()) {
        return;
    }
    const PlaceListIndices indices{CountryBox->currentIndex(), StateBox->currentIndex(), row};
    ChoosePlace(settings_, state_.directory, places_.lines[row], indices,
                CountryText() == UnitedStates);
    // The labels are read from settings_ again, which ChoosePlace was given to work on.
    ShowStationLabels();
}

void TConfigForm::WeatherStationNameLabClick(int row) { session_.RunWeather(false, row); }

}  // namespace nimbrel
