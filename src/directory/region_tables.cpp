/*
 * Holds the names and codes of the states and provinces, and serves them by row. RegionNames gives
 * the names in table order, and RegionCode turns a position in that order back into a code, so
 * both must be given the same table.
 */
#include "directory/region_tables.h"

namespace nimbrel {

const std::vector<RegionRow>& StateTable()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The order of rows carries meaning: a row put in the middle shifts the index
    // of those after it.
    static const std::vector<RegionRow> table = {
        {"Alabama", "AL"},        {"Alaska", "AK"},         {"Arizona", "AZ"},
        {"Arkansas", "AR"},       {"California", "CA"},     {"Colorado", "CO"},
        {"Connecticut", "CT"},    {"Delaware", "DE"},       {"District of Columbia", "DC"},
        {"Florida", "FL"},        {"Georgia", "GA"},        {"Guam", "GU"},
        {"Hawaii", "HI"},         {"Idaho", "ID"},          {"Illinois", "IL"},
        {"Indiana", "IN"},        {"Iowa", "IA"},           {"Kansas", "KS"},
        {"Kentucky", "KY"},       {"Louisiana", "LA"},      {"Maine", "ME"},
        {"Maryland", "MD"},       {"Massachusetts", "MA"},  {"Michigan", "MI"},
        {"Minnesota", "MN"},      {"Mississippi", "MS"},    {"Missouri", "MO"},
        {"Montana", "MT"},        {"Nebraska", "NE"},       {"Nevada", "NV"},
        {"New Hampshire", "NH"},  {"New Jersey", "NJ"},     {"New Mexico", "NM"},
        {"New York", "NY"},       {"North Carolina", "NC"}, {"North Dakota", "ND"},
        {"Ohio", "OH"},           {"Oklahoma", "OK"},       {"Oregon", "OR"},
        {"Pennsylvania", "PA"},   {"Puerto Rico", "PR"},    {"Rhode Island", "RI"},
        {"South Carolina", "SC"}, {"South Dakota", "SD"},   {"Tennessee", "TN"},
        {"Texas", "TX"},          {"Utah", "UT"},           {"Vermont", "VT"},
        {"Virgin Islands", "VI"}, {"Virginia", "VA"},       {"Washington", "WA"},
        {"West Virginia", "WV"},  {"Wisconsin", "WI"},      {"Wyoming", "WY"},
    };
    return table;
}

// Indices are not shared with StateTable: row 1 is British Columbia here and Alaska there.
const std::vector<RegionRow>& ProvinceTable()
{
    static const std::vector<RegionRow> table = {
        {"Alberta", "AB"},
        {"British Columbia", "BC"},
        {"Manitoba", "MB"},
        {"New Brunswick", "NB"},
        {"Newfoundland and Labrador", "NL"},
        {"Nova Scotia", "NS"},
        {"Northwest Territories", "NT"},
        {"Nunavut", "NU"},
        {"Ontario", "ON"},
        {"Prince Edward Island", "PE"},
        {"Quebec", "QC"},
        {"Saskatchewan", "SK"},
        {"Yukon", "YT"},
    };
    return table;
}

// Keeps the table's order, without sorting, so that name n belongs to row n.
QStringList RegionNames(const std::vector<RegionRow>& table)
{
    QStringList names;
    for (const RegionRow& row : table) {
        names << row.name;
    }
    return names;
}

QString RegionCode(const std::vector<RegionRow>& table, int index)
{
    // An index outside the table gives an empty code instead of reading past the end: with the 13
    // provinces, 0 to 12 find a row, while -1, a combo box's index when nothing is selected, and
    // 13 do not. RegionPlaces lists nothing for an empty code.
    return index >= 0 && index < int(table.size()) ? table[index].code : QString();
}

}  // namespace nimbrel
