// The sweep of killed starts' leftovers looks through a bounded number of folder entries at a
// time and still finds a leftover wherever it lies in a crowded folder.
#include "scratch_folder.h"
#include "system/leftover_sweep.h"

#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

void writeAged(const std::filesystem::path &file, std::time_t age)
{
    writeFile(file, "x");
    setModificationTime(file, std::time(nullptr) - age);
}

TEST(LeftoverSweep, ABoundedStepAtATimeRemovesTheOldLeftoversOfItsPatternsOnly)
{
    const ScratchFolder folder;
    for (int i = 0; i < 100; ++i)
        writeAged(folder / ("other" + std::to_string(i) + ".txt"), 3600);
    const std::vector<std::string> kept = {
        "count.Young1.txt",      // written within the minimum age: a running start's
        "count.Ab1.txt",         // not six characters
        "count.Ab-12C.txt",      // not letters and digits
        "count.Ab12Cd.txt.part", // another suffix
        "rates.dat.Ab12Cd.part.x"};
    for (const std::string &name : kept)
        writeAged(folder / name, name.find("Young") != std::string::npos ? 60 : 3600);
    writeAged(folder / "count.Ab12Cd.txt", 3600);
    writeAged(folder / "rates.dat.Zz99Yy.part", 3600);
    std::filesystem::create_directory(folder / "count.Folder.txt");

    orvin::LeftoverSweep sweep(600s);
    sweep.add((folder / "count.XXXXXX.txt").string(), 4);
    sweep.add((folder / "rates.dat.XXXXXX.part").string(), 5);
    int steps = 1;
    while (sweep.step(10))
        ++steps;

    // 108 entries, ten at a time, in one listing for both patterns.
    EXPECT_EQ(steps, 11);
    std::vector<std::string> expected = kept;
    expected.push_back("count.Folder.txt");
    for (int i = 0; i < 100; ++i)
        expected.push_back("other" + std::to_string(i) + ".txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.entries(), expected);
}

TEST(LeftoverSweep, AMissingFolderEndsTheSweepAtOnce)
{
    const ScratchFolder folder;
    orvin::LeftoverSweep sweep(600s);
    sweep.add((folder / "gone/count.XXXXXX.txt").string(), 4);
    EXPECT_FALSE(sweep.step(10));
}

} // namespace
