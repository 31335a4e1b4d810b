#include "directory/place_choice.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

const QString Raleigh = QStringLiteral("Raleigh-Durham Airport;NC;US;krdu;35-52N;078-47W;134");
const QString Cary = QStringLiteral("Cary;NC;US;;35-47N;078-47W;150");
const QString NoPosition = QStringLiteral("Nowhere;NC;US;KNOWHERE;;;abc");

class ChoosePlaceTest : public ::testing::Test {
protected:
    QString Choose(const QString& line, int place = 0)
    {
        return ChoosePlace(settings, directory, line, {0, 34, place}, true);
    }

    Settings settings;
    DirectoryState directory{{Raleigh, Cary, NoPosition}, true, {}};
};

TEST_F(ChoosePlaceTest, MakesThePlaceSlotOneAndStoresWhereItWasChosen)
{
    EXPECT_EQ(Choose(Raleigh, 7), QStringLiteral("KRDU"));
    const StationRecord& first = settings.Stations[0];
    EXPECT_EQ(first.code, QStringLiteral("KRDU"));
    EXPECT_EQ(first.name, QStringLiteral("Raleigh-Durham Airport"));
    EXPECT_NEAR(first.latitude, 35 + 52 / 60.0, 1e-9);
    EXPECT_NEAR(first.longitude, -(78 + 47 / 60.0), 1e-9);
    EXPECT_NEAR(first.altitude, 134 / 0.3048, 1e-9);
    EXPECT_EQ(settings.Stations[1].code, QStringLiteral("KNYC"));
    EXPECT_EQ(settings.PlaceListItemIndex, 7);
    EXPECT_EQ(settings.StateBoxItemIndex, 34);
    EXPECT_EQ(settings.StateName, QStringLiteral("NC"));
    EXPECT_EQ(settings.CountryName, QStringLiteral("United States"));
    EXPECT_NEAR(directory.PlacePosition.latitude, first.latitude, 1e-9);
}

TEST_F(ChoosePlaceTest, APlaceWithoutAStationTakesTheNearestOnesCode)
{
    EXPECT_EQ(Choose(Cary), QStringLiteral("KRDU"));
    EXPECT_EQ(settings.Stations[0].code, QStringLiteral("KRDU"));
    EXPECT_EQ(settings.Stations[0].name, QStringLiteral("Cary"));
}

TEST_F(ChoosePlaceTest, APlaceWithoutPositionOrHeightKeepsThoseOfTheSlotBefore)
{
    Choose(Raleigh);
    Choose(NoPosition);
    EXPECT_EQ(settings.Stations[0].code, QStringLiteral("KNOW"));
    EXPECT_EQ(settings.Stations[0].latitude, settings.Stations[1].latitude);
    EXPECT_EQ(settings.Stations[0].longitude, settings.Stations[1].longitude);
    EXPECT_EQ(settings.Stations[0].altitude, settings.Stations[1].altitude);
}

TEST_F(ChoosePlaceTest, TheSameTwiceFillsTwoSlots)
{
    Choose(Raleigh);
    Choose(Raleigh);
    EXPECT_EQ(settings.Stations[0].code, QStringLiteral("KRDU"));
    EXPECT_EQ(settings.Stations[1].code, QStringLiteral("KRDU"));
    EXPECT_EQ(settings.Stations[2].code, QStringLiteral("KNYC"));
}

TEST_F(ChoosePlaceTest, TheSixthPlacePushesTheFirstOut)
{
    Choose(Raleigh);
    for (int n = 0; n < 4; ++n) {
        Choose(NoPosition);
    }
    EXPECT_EQ(settings.Stations[4].code, QStringLiteral("KRDU"));
    Choose(NoPosition);
    for (const StationRecord& slot : settings.Stations) {
        EXPECT_EQ(slot.code, QStringLiteral("KNOW"));
    }
}

}  // namespace
}  // namespace nimbrel
