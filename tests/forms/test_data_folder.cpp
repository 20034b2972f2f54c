/*
 * Starts the main window as an installed program, with its data folder apart from the program's
 * own, and checks what is read, copied and reported. Each test first lays out files in a temporary
 * program folder, then calls start(), then looks at the message boxes, the controls and the names
 * left on disk. The cases run from a missing data folder through a filled one to one that cannot
 * be made or written.
 */
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "widgets/amount_field.h"
#include "widgets/image_picker.h"
#include "widgets/picture.h"

#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::time_t StarterPublished = 1779976800; // 2026-05-28 14:00 UTC

// Reads the file as raw bytes, so line ends count in a comparison. A file that cannot be opened
// gives an empty string.
std::string bytesOf(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::time_t modificationTime(const fs::path &file)
{
    // Zeroed first, so that a failed stat returns 0 and not an undefined value.
    struct stat status = {};
    EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
    return status.st_mtime;
}

// Names only, without paths and not going into subfolders. Comparing the whole set finds leftover
// files as well as missing ones.
std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// An installed program: rates and banner in a data folder of the user's, the program's own
// folder (which may be /usr/bin) left alone.
class InstalledStartUp : public testing::Test
{
protected:
    fs::path programFolder() const { return folder.programFile().parent_path(); }
    // Lies inside the temporary program folder, which is why "home" is the one name expected there
    // after a start.
    fs::path dataFolder() const { return programFolder() / "home" / "orvin-calc"; }

    std::unique_ptr<orvin::MainWindow> start() const
    {
        orvin::StartupEnvironment environment = folder.environment();
        // Replaces only the places of the environment; the rest stays as the program folder helper
        // set it up.
        environment.places =
            orvin::installedPlaces(folder.programFile(), dataFolder(), ORVIN_STARTER_RATES);
        return ProgramFolder::started(environment);
    }

    template <typename Control> static Control *control(orvin::MainWindow &form, const char *name)
    {
        auto *found = form.findChild<Control *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString unwritableMessage() const
    {
        return QStringLiteral("In den Datenordner %1 kann nicht geschrieben werden. Die "
                              "Umrechnungskurse werden nicht aktualisiert.")
            .arg(QString::fromStdString(dataFolder().string()));
    }

    // The starter rates in the pickers: the euro and 25 rows, the dollar first at 1.1617.
    void expectStarterRatesIn(orvin::MainWindow &form)
    {
        EXPECT_EQ(control<orvin::ImagePicker>(form, "cur1")->count(), 26);
        // One euro at 1.1617 is shown with two decimals, as 1.16.
        EXPECT_EQ(control<orvin::AmountField>(form, "ed2")->text(), localAmount("1.16"));
    }

    ProgramFolder folder;
    ModalBoxCatcher catcher;
};

TEST_F(InstalledStartUp, FirstStartCopiesTheStarterRatesWithTheirPublicationTime)
{
    auto form = start();

    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    const fs::path rates = dataFolder() / "rates.dat";
    ASSERT_TRUE(fs::is_regular_file(rates));
    EXPECT_EQ(bytesOf(rates), bytesOf(ORVIN_STARTER_RATES));
    // The copy must carry the publication time and not the time of copying; otherwise old starter
    // rates would look fresh.
    EXPECT_EQ(modificationTime(rates), StarterPublished);
    expectStarterRatesIn(*form);
    // Nothing beside the program: no rates, no banner cache, no leftover of the copy.
    EXPECT_EQ(namesIn(programFolder()), std::set<std::string>{"home"});
    EXPECT_EQ(namesIn(dataFolder()), std::set<std::string>{"rates.dat"});
}

TEST_F(InstalledStartUp, UsesItsOwnFilesAndNotThoseBesideTheProgram)
{
    fs::create_directories(dataFolder());
    ProgramFolder::writeFile(dataFolder() / "rates.dat", "USD=1.25\r\n"); // fresh: no refresh
    ProgramFolder::writeFile(dataFolder() / "orvin-calc.dat", pngBytes(Qt::blue));
    // Decoys beside the program: a rate of 2 and a red banner. The 1.25 and the blue below show
    // which files were read.
    folder.writeRates("USD=2\r\n");
    ProgramFolder::writeFile(folder.bannerFile(), pngBytes(Qt::red));

    auto form = start();

    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    EXPECT_EQ(control<orvin::AmountField>(*form, "ed2")->text(), localAmount("1.25"));
    // The starter rates did not replace the user's.
    EXPECT_EQ(bytesOf(dataFolder() / "rates.dat"), "USD=1.25\r\n");
    const QImage banner = control<orvin::Picture>(*form, "Image4")->pixmap().toImage();
    EXPECT_EQ(banner.pixelColor(10, 10), QColor(Qt::blue));
}

// A file where the data folder belongs stops root as well as anyone else.
TEST_F(InstalledStartUp, DataFolderThatCannotBeMadeIsReportedOnceAndTheStarterRatesConvert)
{
    // Only the parent is made; the data folder's own name is then taken by a plain file, so no
    // folder can be created there.
    fs::create_directories(dataFolder().parent_path());
    ProgramFolder::writeFile(dataFolder(), "not a folder");

    auto form = start();

    // Comparing the whole list shows that the message comes once and that no other box appears.
    EXPECT_EQ(catcher.texts(), QStringList{unwritableMessage()});
    EXPECT_EQ(catcher.boxes().value(0).title, QStringLiteral("Orvin Währungsrechner"));
    expectStarterRatesIn(*form);
    EXPECT_EQ(namesIn(programFolder()), std::set<std::string>{"home"});
}

TEST_F(InstalledStartUp, ReadOnlyDataFolderIsReportedOnceAndItsRatesConvert)
{
    fs::create_directories(dataFolder());
    ProgramFolder::writeFile(dataFolder() / "rates.dat", "USD=1.25\r\n");
    ProgramFolder::setModificationTime(dataFolder() / "rates.dat", StarterPublished); // stale
    // The folder can still be listed and entered, so its rates can be read, but no file can be
    // created in it.
    fs::permissions(dataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits do not bind root. Asking the system finds that out, where the message
    // expected below would not come.
    if (access(dataFolder().c_str(), W_OK) == 0) {
        // GTEST_SKIP returns from the test, so the rights are restored before it.
        fs::permissions(dataFolder(), fs::perms::owner_all);
        GTEST_SKIP() << "running with rights that write any folder";
    }

    auto form = start();

    // EXPECT and not ASSERT from here on: a failed check must still reach the last line, which
    // gives the rights back.
    EXPECT_EQ(catcher.texts(), QStringList{unwritableMessage()});
    EXPECT_EQ(control<orvin::AmountField>(*form, "ed2")->text(), localAmount("1.25"));
    EXPECT_EQ(namesIn(dataFolder()), std::set<std::string>{"rates.dat"});
    fs::permissions(dataFolder(), fs::perms::owner_all); // so the temporary folder can go
}

} // namespace
