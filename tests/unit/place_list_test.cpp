/*
 * Checks the lookups that turn semicolon-separated directory lines into a PlaceList, whose names
 * and lines run in parallel: the entry at one index in both belongs together. The lookups by
 * region and by country share the constant Directory, except for one test that brings its own
 * lines to show how equal names are told apart. The last test covers the region tables, whose
 * codes, found by index, are also fed into the region lookup.
 */
#include "directory/place_list.h"

#include <gtest/gtest.h>

#include "directory/region_tables.h"

namespace nimbrel {
namespace {

// name;region;country;code;latitude;longitude;elevation
const QStringList Directory = {
    QStringLiteral("Zebulon;NC;US;;35-49N;078-19W;96"),
    QStringLiteral("Apex;NC;US;;35-43N;078-51W;150"),
    QStringLiteral(" apex ;nc;US;;35-43N;078-51W;150"),
    QStringLiteral("Boone;NC;US;;36-13N;081-40W;1017"),
    QStringLiteral("Apex;NC;US;KAPX;35-43N;078-51W;150"),
    QStringLiteral(";NC;US;;35-00N;078-00W;1"),
    QStringLiteral("Nc Elsewhere;NC;Elbonia;XNCE;10-00N;010-00E;1"),
    QStringLiteral("Moose Jaw;SK;Canada;CYMJ;50-20N;105-33W;577"),
    QStringLiteral("Aalborg;;Denmark;EKYT;57-06N;009-51E;3"),
    QStringLiteral("Aalborg;;DENMARK;EKYT;57-06N;009-51E;3"),
    QStringLiteral(" Aarhus;;Denmark;EKAH;56-18N;010-37E;25"),
};

TEST(RegionPlaces, ListsARegionSortedWithItsLinesAndRunsOfOneNameOnce)
{
    const PlaceList places = RegionPlaces(Directory, QStringLiteral("NC"));
    // The first two Apex lines follow each other (case and spaces aside); the third comes after
    // Boone. The empty name is never listed; a line of another country with the code is.
    EXPECT_EQ(places.names.join(u'|'), QStringLiteral("Apex|Apex|Boone|Nc Elsewhere|Zebulon"));
    // Asserted, not just expected, because the lines below are read by index and a shorter list
    // would be read past its end.
    ASSERT_EQ(places.lines.size(), places.names.size());
    // A run of one name is represented by its first line, so this is Directory[1] and not the "
    // apex " line after it.
    EXPECT_EQ(places.lines[0], Directory[1]);
    EXPECT_EQ(places.lines[1], Directory[4]);
    EXPECT_EQ(places.lines[3], Directory[6]);
    EXPECT_EQ(places.lines[4], Directory[0]);
}

TEST(RegionPlaces, AnUnknownOrMissingRegionListsNothing)
{
    // The Aalborg lines have an empty region field, yet an empty code must not select them.
    EXPECT_TRUE(RegionPlaces(Directory, QString()).names.isEmpty());
    // The table has 13 entries, so 13 is the first index past its end; RegionCode answers with an
    // empty string and the lookup lists nothing.
    EXPECT_TRUE(RegionPlaces(Directory, RegionCode(ProvinceTable(), 13)).names.isEmpty());
    EXPECT_EQ(RegionPlaces(Directory, RegionCode(ProvinceTable(), 11)).names,
              QStringList({"Moose Jaw"}));
}

TEST(RegionPlaces, ShowsWhatTellsLinesOfOneNameApartAndKeepsTheirOrder)
{
    // The eighth field is what tells the two Franklin lines apart, and it is shown in brackets
    // after the name. Fox Point has only spaces there and Franklin Park has no such field, so both
    // names stay bare.
    const QStringList directory = {
        QStringLiteral("Franklin;WI;US;;42-53N;088-02W;232;town, Jackson County"),
        QStringLiteral("Franklin Park;WI;US;;43-00N;088-00W;200"),
        QStringLiteral("Franklin;WI;US;;42-53N;088-02W;232;city"),
        QStringLiteral("Fox Point;WI;US;;43-09N;087-54W;200;  "),
    };
    // Sorting by the finished label would put "(city)" before "(town, Jackson County)"; the
    // expected order keeps directory[0] before directory[2].
    const PlaceList places = RegionPlaces(directory, QStringLiteral("WI"));
    // Ordered by the names alone: lines of one name stay in the directory's order.
    EXPECT_EQ(places.names, QStringList({"Fox Point", "Franklin (town, Jackson County)",
                                         "Franklin (city)", "Franklin Park"}));
    EXPECT_EQ(places.lines, QStringList({directory[3], directory[0], directory[2], directory[1]}));
}

TEST(CountryPlaces, ListsEveryLineOfTheCountryAsWritten)
{
    // The country matches in any case, and both Aalborg lines stay, where a region list would
    // merge such a run. Without its leading space Aarhus would come after Aalborg.
    const PlaceList places = CountryPlaces(Directory, QStringLiteral("DENMARK"));
    // The leading space counts in the order, as it is written.
    EXPECT_EQ(places.names.join(u'|'), QStringLiteral(" Aarhus|Aalborg|Aalborg"));
    EXPECT_EQ(places.lines, QStringList({Directory[10], Directory[8], Directory[9]}));
}

TEST(RegionTables, HoldTheStatesAndProvincesInTheBoxOrder)
{
    // With 54 states the valid indices are 0 to 53; -1 and 54 just outside them give an empty
    // string.
    ASSERT_EQ(StateTable().size(), 54u);
    ASSERT_EQ(ProvinceTable().size(), 13u);
    EXPECT_EQ(RegionCode(StateTable(), 33), QStringLiteral("NY"));
    EXPECT_EQ(RegionCode(StateTable(), 53), QStringLiteral("WY"));
    EXPECT_EQ(RegionCode(ProvinceTable(), 0), QStringLiteral("AB"));
    EXPECT_EQ(RegionCode(StateTable(), -1), QString());
    EXPECT_EQ(RegionCode(StateTable(), 54), QString());
}

}  // namespace
}  // namespace nimbrel
