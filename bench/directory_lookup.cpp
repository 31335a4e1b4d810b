// Reading the built-in station directory as the settings dialog does when it opens: unpacking it,
// building the country list and finding the station nearest to a place.
//
//   directory_lookup [RUNS]   prints the median milliseconds of the three steps and of all three
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "directory/station_directory.h"

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const int runs = arguments.isEmpty() ? 20 : arguments[0].toInt();
    if (runs < 1) {
        std::fprintf(stderr, "usage: directory_lookup [RUNS]\n");
        return 2;
    }
    const GeoPosition boulder{40.015, -105.27};  // a town without a station of its own
    std::vector<double> load, countries, closest, total;
    QString found;
    for (int i = 0; i < runs; ++i) {
        DirectoryState directory;  // a fresh one: the first showing of the dialog
        const auto start = Clock::now();
        LoadBigList(directory);
        const auto loaded = Clock::now();
        const QStringList names = GetCountryNames(directory.StationDirectory);
        const auto listed = Clock::now();
        found = FindClosest(directory.StationDirectory, boulder);
        const auto end = Clock::now();
        if (!directory.DirectoryLoaded || names.size() < 2 || found.isEmpty()) {
            std::fprintf(stderr, "directory_lookup: the directory did not load\n");
            return 1;
        }
        load.push_back(Milliseconds(start, loaded));
        countries.push_back(Milliseconds(loaded, listed));
        closest.push_back(Milliseconds(listed, end));
        total.push_back(Milliseconds(start, end));
    }
    std::printf("load %.1f  countries %.1f  closest %.1f (%s)  total %.1f\n", Median(load),
                Median(countries), Median(closest), qPrintable(found), Median(total));
    return 0;
}
