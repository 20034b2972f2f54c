/*
 * Checks what the window shows once start-up has run on a given folder: the pickers' rows and
 * coins, the first conversion, the update label, the banner and the message boxes. A test first
 * puts the rates file, its modification time or a cached banner in place, because start-up reads
 * them, then calls start and looks the controls up by object name. The cases range from a normal
 * file to an empty, malformed, missing or unreadable one, and they show which steps still run
 * after a failure.
 */
#include "local_amount.h"
#include "local_time.h"
#include "modal_box_catcher.h"
#include "platform/error_handler.h"
#include "program_folder.h"
#include "scoped_time_zone.h"
#include "widgets/amount_field.h"
#include "widgets/image_picker.h"
#include "widgets/picture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Opens no window by itself, so that a test can prepare the folder first. Each test gets a fresh
// fixture and with it a folder and a catcher of its own.
class StartUp : public testing::Test
{
protected:
    // The caller owns the window; held in a local of the test, it is destroyed before the
    // fixture's folder and catcher.
    std::unique_ptr<orvin::MainWindow> start() { return folder.open(); }

    // Finds a control by both name and type. A miss is recorded with EXPECT, since ASSERT does not
    // compile in a function that returns a value, and the result is then null.
    template <typename Control> Control *control(orvin::MainWindow &form, const char *name)
    {
        auto *found = form.findChild<Control *>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Gives the texts in row order, so that one comparison checks count, order and wording.
    static QStringList items(const orvin::ImagePicker *picker)
    {
        QStringList texts;
        for (int i = 0; i < picker->count(); ++i)
            texts << picker->itemText(i);
        return texts;
    }

    // The banner as shown, in the same pixel format as stockBanner so that the two compare equal.
    // Without a banner the null pixmap stays a null image through both conversions.
    QImage bannerOf(orvin::MainWindow &form)
    {
        return control<orvin::Picture>(form, "Image4")
            ->pixmap()
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage stockBanner()
    {
        return QImage(QStringLiteral(":/res/banner_stock.png"))
            .convertToFormat(QImage::Format_RGB32);
    }

    static QString label(const std::string &dateTime)
    {
        return QStringLiteral("Letztes Kurs-Update: ") + QString::fromStdString(dateTime);
    }

    ProgramFolder folder;
    ModalBoxCatcher catcher;
};

TEST_F(StartUp, BuildingTheWindowLeavesEveryStepToStart)
{
    folder.writeRates("USD=1.25\r\n");

    // Built directly instead of through start, which would run the start-up as well.
    orvin::MainWindow form(folder.environment().server.homePage);
    auto *cur1 = control<orvin::ImagePicker>(form, "cur1");
    EXPECT_TRUE(form.windowTitle().isEmpty());
    EXPECT_EQ(cur1->count(), 0);
    // This first text stays when start-up breaks off early, which the test with the blank first
    // line uses as its sign.
    EXPECT_EQ(control<QLabel>(form, "lab_update")->text(), QStringLiteral("Last update: "));
    EXPECT_TRUE(bannerOf(form).isNull());

    form.start(orvin::runStartup(folder.environment()));
    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Orvin Währungsrechner"));
    // The euro, which the file does not list, plus the file's one currency.
    EXPECT_EQ(cur1->count(), 2);
    EXPECT_TRUE(control<QLabel>(form, "lab_update")->text().startsWith("Letztes Kurs-Update: "));
    EXPECT_EQ(bannerOf(form), stockBanner()); // no banner cached
}

// The stock banner shows through where a cached banner is transparent.
TEST_F(StartUp, ACachedBannerIsDrawnOverTheStockBanner)
{
    folder.writeRates("USD=1.25\r\n");
    // As large as the banner area. Columns 0 to 99 become transparent and the rest stays red; PNG
    // keeps the transparency.
    QImage picture(468, 60, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.bannerFile().string()), "PNG"));

    auto form = start();

    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    const QImage shown = bannerOf(*form);
    const QImage stock = stockBanner();
    // Two opposite corners and the middle of the transparent part; column 99 is its last, and
    // column 100 below is the first red one.
    for (const QPoint through : {QPoint(0, 0), QPoint(50, 30), QPoint(99, 59)})
        EXPECT_EQ(shown.pixel(through), stock.pixel(through)) << through.x() << "," << through.y();
    EXPECT_EQ(shown.pixel(100, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(467, 59), qRgb(255, 0, 0));
}

TEST_F(StartUp, OneRateGivesEuroAgainstThatCurrency)
{
    folder.writeRates("USD=1.25\r\n");
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 11 is December.
    local.tm_year = 2026 - 1900, local.tm_mon = 11, local.tm_mday = 14;
    local.tm_hour = 10, local.tm_min = 15, local.tm_sec = 37;
    // Must follow writeRates, because writing the file sets its time anew.
    ProgramFolder::setLocalModificationTime(folder.ratesFile(), local);

    auto form = start();

    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Orvin Währungsrechner"));
    auto *cur1 = control<orvin::ImagePicker>(*form, "cur1");
    auto *cur2 = control<orvin::ImagePicker>(*form, "cur2");
    const QStringList expected{QStringLiteral("EUR Euro"), QStringLiteral("USD US-Dollar")};
    EXPECT_EQ(items(cur1), expected);
    EXPECT_EQ(items(cur2), expected);
    EXPECT_EQ(cur1->currentIndex(), 0);
    EXPECT_EQ(cur2->currentIndex(), 1);
    EXPECT_EQ(cur2->itemImageIndex(0), 0); // the coins: euro, then dollar
    EXPECT_EQ(cur2->itemImageIndex(1), 1);
    EXPECT_EQ(control<orvin::AmountField>(*form, "ed1")->text(), localAmount("1.00"));
    EXPECT_EQ(control<orvin::AmountField>(*form, "ed2")->text(), localAmount("1.25"));

    // The file's time in the two-second form (37 s rounds down to 36 s), four-digit year, no zone.
    EXPECT_EQ(control<QLabel>(*form, "lab_update")->text(),
              label(test_locale::shortDate(2026, 12, 14) + ' ' + localLongTime(10, 15, 36)));
}

TEST_F(StartUp, TheLabelPinnedPerLocale)
{
    // One text for each test locale, in the order perLocale expects; it picks the one to compare.
    const std::array<std::string, 4> expected = {
        "Letztes Kurs-Update: 5/28/2026 4:00:00" + amPmSeparator() + "PM",
        "Letztes Kurs-Update: 28.05.2026 16:00:00", "Letztes Kurs-Update: 28/05/2026 16:00:00",
        "Letztes Kurs-Update: 28.05.2026 16:00:00"};
    // Rates the ECB published at 16:00 in Frankfurt, summer time: they read 16:00 on any day.
    const orvin::ScopedTimeZone frankfurt("CET-1CEST,M3.5.0,M10.5.0/3");
    folder.writeRates("USD=1.25\r\n");
    // In May the zone set above is two hours ahead of UTC, so 14:00 reads 16:00, or 4:00 PM.
    ProgramFolder::setModificationTime(folder.ratesFile(), 1779976800); // 2026-05-28 14:00 UTC

    auto form = start();

    EXPECT_EQ(control<QLabel>(*form, "lab_update")->text(),
              QString::fromStdString(test_locale::perLocale(expected)));
}

TEST_F(StartUp, PickerItemsShowCodeNameAndCoinAsTheFileWritesThem)
{
    // Codes keep the file's spelling, while name and coin are found regardless of case: "usd"
    // still gets the dollar's. An unknown code falls back to the name Euro and coin 0. Bytes are
    // read as Windows-1252, so 0x80 shows as € and a UTF-8 byte order mark as ï»¿. A line without
    // an equals sign gives an empty code, leaving " Euro", and the next line is still read.
    const struct
    {
        std::string rates;
        QStringList items;
        QList<int> coins;
    } cases[] = {
        {"USD=1.25\r\nGBP=0.68\r\n",
         {"EUR Euro", "USD US-Dollar", "GBP Britische Pfund"},
         {0, 1, 7}},
        {"usd=1.25", {"EUR Euro", "usd US-Dollar"}, {0, 1}},
        {"DKK=7.46\n", {"EUR Euro", QStringLiteral("DKK Dänische Kronen")}, {0, 5}},
        {"\xEF\xBB\xBFUSD=1.25", {"EUR Euro", QStringLiteral("ï»¿USD Euro")}, {0, 0}},
        {"\x80\x9F=2", {"EUR Euro", QStringLiteral("€Ÿ Euro")}, {0, 0}},
        {"USD 1.25\r\nGBP=0.68", {"EUR Euro", " Euro", "GBP Britische Pfund"}, {0, 0, 7}},
    };
    for (const auto &example : cases) {
        // A folder and catcher for each case, so that no file or box carries over; the fixture's
        // own stay unused here.
        ProgramFolder program;
        program.writeRates(example.rates);
        ModalBoxCatcher boxes;
        auto form = program.open();
        for (const char *name : {"cur1", "cur2"}) {
            auto *picker = control<orvin::ImagePicker>(*form, name);
            EXPECT_EQ(items(picker), example.items) << example.rates;
            QList<int> coins;
            for (int i = 0; i < picker->count(); ++i)
                coins << picker->itemImageIndex(i);
            EXPECT_EQ(coins, example.coins) << example.rates;
        }
    }
}

TEST_F(StartUp, AByteOrderMarkStaysPartOfTheCodeButItsRateIsFound)
{
    folder.writeRates("\xEF\xBB\xBFUSD=1.25\r\n");
    auto form = start();
    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    // The picker shows the unknown code "ï»¿USD", yet 1.00 × 1.25 comes out, so the lookup of the
    // rate succeeds with the mark in place.
    EXPECT_EQ(control<orvin::AmountField>(*form, "ed2")->text(), localAmount("1.25"));
}

TEST_F(StartUp, MidnightShowsTheDateAlone)
{
    folder.writeRates("USD=1.25\r\n");
    std::tm local{};
    // The hour, minute and second stay zero from the initializer, which makes this midnight; the
    // label then ends after the date.
    local.tm_year = 2026 - 1900, local.tm_mon = 11, local.tm_mday = 14;
    ProgramFolder::setLocalModificationTime(folder.ratesFile(), local);

    auto form = start();

    EXPECT_EQ(control<QLabel>(*form, "lab_update")->text(),
              label(test_locale::shortDate(2026, 12, 14)));
}

TEST_F(StartUp, EmptyFileGivesOnlyTheEuroAndNoSecondSelection)
{
    folder.writeRates("");

    auto form = start();

    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
    auto *cur2 = control<orvin::ImagePicker>(*form, "cur2");
    EXPECT_EQ(items(control<orvin::ImagePicker>(*form, "cur1")), QStringList{"EUR Euro"});
    EXPECT_EQ(items(cur2), QStringList{"EUR Euro"});
    // Start-up selects the second row in cur2; with the euro alone there is none, and -1 means no
    // selection.
    EXPECT_EQ(cur2->currentIndex(), -1);
    EXPECT_EQ(control<orvin::AmountField>(*form, "ed2")->text(), localAmount("1.00"));
    EXPECT_TRUE(control<QLabel>(*form, "lab_update")->text().startsWith("Letztes Kurs-Update: "));
}

TEST_F(StartUp, BlankFirstLineStopsTheSequenceWithTheConversionError)
{
    folder.writeRates("\r\nUSD=1.25\r\n");

    auto form = start();

    // Fatal on purpose: front() below needs a box to exist.
    ASSERT_EQ(catcher.boxes().size(), 1);
    const auto &box = catcher.boxes().front();
    EXPECT_EQ(box.text, QStringLiteral("'' ist kein gültiger Gleitkommawert."));
    EXPECT_EQ(box.title, QStringLiteral("Orvin Währungsrechner"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    // The steps after the failing conversion did not run; the banner is the stock one.
    EXPECT_EQ(control<QLabel>(*form, "lab_update")->text(), QStringLiteral("Last update: "));
    // The blank line became a row with an empty code. As the second row it is the selected target,
    // and its empty rate is what the conversion fails on.
    EXPECT_EQ(control<orvin::ImagePicker>(*form, "cur2")->itemText(1), QStringLiteral(" Euro"));
    EXPECT_EQ(bannerOf(*form), stockBanner());
}

TEST_F(StartUp, MissingFileIsReportedInAPlainBox)
{
    // No rates were written, so the folder has no rates file.
    auto form = start();

    ASSERT_EQ(catcher.boxes().size(), 1);
    const auto &box = catcher.boxes().front();
    EXPECT_EQ(box.text, QStringLiteral("Es wurden keine Umrechnungskurse gefunden!"));
    EXPECT_EQ(box.title, QStringLiteral("Orvin Währungsrechner"));
    // No icon, unlike the critical box for a failed conversion.
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(control<orvin::ImagePicker>(*form, "cur1")->count(), 0);
    // The set-up goes on: the label shows the empty date, 1899 and not 1999.
    EXPECT_EQ(control<QLabel>(*form, "lab_update")->text(),
              label(test_locale::shortDate(1899, 12, 30)));
}

TEST_F(StartUp, AFolderInPlaceOfTheFileCountsAsNoFile)
{
    // The path exists but is no regular file; the message is the one for a missing file, not the
    // one for a file that cannot be opened.
    std::filesystem::create_directory(folder.ratesFile());
    auto form = start();
    EXPECT_EQ(catcher.texts(), QStringList{"Es wurden keine Umrechnungskurse gefunden!"});
    EXPECT_EQ(control<orvin::ImagePicker>(*form, "cur1")->count(), 0);
}

TEST_F(StartUp, UnreadableFileIsReportedWithItsPath)
{
    folder.writeRates("USD=1.25\r\n");
    std::filesystem::permissions(folder.ratesFile(), std::filesystem::perms::none);
    // Some accounts, such as root, read files whatever their permissions. The probe detects that
    // and skips the test, as the error could not arise.
    if (FILE *probe = std::fopen(folder.ratesFile().c_str(), "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << "running with rights that read any file";
    }

    auto form = start();

    ASSERT_EQ(catcher.boxes().size(), 1);
    // Only the start is compared, because further text follows the path.
    EXPECT_TRUE(catcher.texts().front().startsWith(
        QStringLiteral("Datei %1 kann nicht geöffnet werden. ")
            .arg(QString::fromStdString(folder.ratesFile().string()))));
}

} // namespace
