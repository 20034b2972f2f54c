/*
 * Checks how the paths of the rates file and the banner cache follow from the path of the program.
 * Two functions derive them by name alone, while placesOf also looks at the disk: the presence of
 * starter rates decides between files beside the program and files in a per-user data folder.
 */
#include "core/names_and_places.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

namespace fs = std::filesystem;

TEST(RatesFilePath, LiesBesideTheProgramFile)
{
    EXPECT_EQ(ratesFilePath("/opt/orvin/orvin-calc"), "/opt/orvin/rates.dat");
    EXPECT_EQ(ratesFilePath("/opt/orvin/bin.d/calc.exe"), "/opt/orvin/bin.d/rates.dat");
}

TEST(BannerCachePath, ReplacesOrAppendsTheExtension)
{
    // A bare program name is resolved against the current folder, so the expected path has to be
    // built at run time.
    const std::string here = fs::current_path().string();
    // Just the last extension of the file name is replaced, so calc.old.exe keeps "old" and the
    // dot in the folder or.vin does not count. Dot segments are resolved as well.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/orvin/calc.exe", "/opt/orvin/calc.dat"},
        {"/opt/orvin/orvin-calc", "/opt/orvin/orvin-calc.dat"},
        {"/opt/or.vin/calc", "/opt/or.vin/calc.dat"},
        {"/opt/orvin/calc.old.exe", "/opt/orvin/calc.old.dat"},
        {"/opt/./orvin/../tools/calc.exe", "/opt/tools/calc.dat"},
        {"calc.exe", here + "/calc.dat"},
    };
    for (const auto &[program, cache] : cases)
        EXPECT_EQ(bannerCachePath(program).string(), cache) << program;
}

// How the program tells where it runs from: starter rates in the shared data folder beside its
// own folder mean it was installed.
TEST(DataFolderLayout, InstalledProgramsKeepTheirFilesPerUserPortableOnesBesideThemselves)
{
    const ScratchFolder root;
    const fs::path prefix = root.path();
    const fs::path program = prefix / "bin" / "orvin-calc";
    fs::create_directories(program.parent_path());

    // The same program path is asked about before and after the starter file is written, so that
    // file alone turns the answer from portable to installed.
    const auto portable = placesOf(program, "/home/anna/.local/share");
    EXPECT_TRUE(portable.dataFolder.empty());
    EXPECT_TRUE(portable.starterRates.empty());
    EXPECT_EQ(portable.ratesFile, prefix / "bin" / "rates.dat");
    EXPECT_EQ(portable.bannerCache, prefix / "bin" / "orvin-calc.dat");

    const fs::path starter = prefix / "share" / "orvin-calc" / "rates-2026-05-28.dat";
    fs::create_directories(starter.parent_path());
    writeFile(starter, "USD=1.25\r\n");
    const auto anna = placesOf(program, "/home/anna/.local/share");
    const auto ben = placesOf(program, "/home/ben/.local/share");
    EXPECT_EQ(anna.dataFolder, fs::path("/home/anna/.local/share/orvin-calc"));
    EXPECT_EQ(ben.dataFolder, fs::path("/home/ben/.local/share/orvin-calc"));
    EXPECT_EQ(anna.ratesFile, fs::path("/home/anna/.local/share/orvin-calc/rates.dat"));
    EXPECT_EQ(anna.bannerCache, fs::path("/home/anna/.local/share/orvin-calc/orvin-calc.dat"));
    EXPECT_EQ(anna.starterRates, starter);
}

} // namespace
} // namespace orvin
