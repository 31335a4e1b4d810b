#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace nimbrel {

// A state or province as the location page offers it; its code is field 2 of a directory line.
struct RegionRow {
    QString name;
    QString code;
};

// The states of the United States and the provinces of Canada, in the order of the state box;
// the box's item index is the row.
const std::vector<RegionRow>& StateTable();
const std::vector<RegionRow>& ProvinceTable();

QStringList RegionNames(const std::vector<RegionRow>& table);

// The code of row `index`, or nothing when there is no such row.
QString RegionCode(const std::vector<RegionRow>& table, int index);

}  // namespace nimbrel
