/*
 * Starts the real calculator window against a local test server and checks what it asks for, what
 * its files hold afterwards and what the window shows. The fixture owns a temporary program
 * folder, the server and a catcher for message boxes. Each test first puts the rates file and the
 * banner cache into a chosen state, fresh, old, damaged or missing, and sets any answers the
 * server needs. Only then does it open the window, because the downloads are over by the time the
 * window is handed back, and requests, files and widgets are checked straight after that.
 */
#include "forms/about_dialog.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "modal_watch.h"
#include "platform/error_handler.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "scratch_folder.h"
#include "test_server.h"
#include "url_capture.h"
#include "widgets/amount_field.h"
#include "widgets/image_picker.h"
#include "widgets/picture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// The paths on the server, as the program asks for them.
const orvin::ServerAddresses Paths = orvin::serverAddressesAt("");

using namespace std::chrono_literals;

// The age is subtracted on the system clock and the result broken down in the process's own time
// zone, the form that the fixture's time setters take.
std::tm localTimeAgo(std::chrono::seconds age)
{
    const std::time_t when =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - age);
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

// The calculator starting in a temporary program folder against a server on 127.0.0.1.
class StartUpWithServer : public testing::Test
{
protected:
    // One hour on either side of the eight-hour refresh age, so neither the two-second rounding of
    // file times nor a slow test run can tip a file over the limit. The limit itself is tested on
    // a standing clock.
    static constexpr auto Old = 9h;
    static constexpr auto Fresh = 1h;
    const std::string oldRates = "USD=1.25\r\n";
    const std::string cachedBanner = pngBytes(Qt::darkGreen);

    // The rates file and the banner cache, last written at a local time or an age ago.
    void writeRates(const std::tm &written)
    {
        // The content goes first: writing sets the modification time to the present, which would
        // undo a time set earlier.
        folder.writeRates(oldRates);
        ProgramFolder::setLocalModificationTime(folder.ratesFile(), written);
    }
    void writeRates(std::chrono::seconds age) { writeRates(localTimeAgo(age)); }
    void writeBanner(const std::tm &written)
    {
        ProgramFolder::writeFile(folder.bannerFile(), cachedBanner);
        ProgramFolder::setLocalModificationTime(folder.bannerFile(), written);
    }
    void writeBanner(std::chrono::seconds age) { writeBanner(localTimeAgo(age)); }

    std::unique_ptr<orvin::MainWindow> start() { return folder.open(server.url("")); }
    // Starts with the clock standing at now.
    std::unique_ptr<orvin::MainWindow> startAt(orvin::Instant now)
    {
        orvin::StartupEnvironment environment = folder.environment(server.url(""));
        // Captures the instant by value, so every reading of the clock during the start gives the
        // same time, however long the start takes.
        environment.now = [now] { return now; };
        return ProgramFolder::started(environment);
    }

    std::vector<std::string> folderContents() const
    {
        std::vector<std::string> names;
        for (const auto &entry :
             std::filesystem::directory_iterator(folder.programFile().parent_path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to be comparable with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static QString labelOf(orvin::MainWindow &form)
    {
        return form.findChild<QLabel *>("lab_update")->text();
    }
    static QString ed2Of(orvin::MainWindow &form)
    {
        return form.findChild<orvin::AmountField *>("ed2")->text();
    }

    ProgramFolder folder;
    TestServer server;
    ModalBoxCatcher catcher;
};

TEST_F(StartUpWithServer, FreshFilesMakeNoRequest)
{
    writeRates(Fresh);
    writeBanner(Fresh);
    auto form = start();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(ed2Of(*form), localAmount("1.25"));
}

// On a clock standing at 2026-05-28 12:00:00 local time (TZ=CET-1). The file's time counts in
// its two-second form, so an odd second counts as the even one before it.
TEST_F(StartUpWithServer, RatesAreRequestedOnlyWhenOlderThanTheRefreshAge)
{
    constexpr std::time_t noon = 1779966000; // 11:00:00 UTC
    const struct
    {
        std::time_t written;
        std::size_t requests;
    } cases[] = {
        {noon - 8 * 3600, 0},     // 04:00:00, exactly eight hours
        {noon - 8 * 3600 + 1, 0}, // 04:00:01 counts as 04:00:00
        {noon - 8 * 3600 - 1, 1}, // 03:59:59 counts as 03:59:58: eight hours and two seconds
        {noon - 8 * 3600 - 2, 1}, // 03:59:58, the same
        {noon + 3600, 0},         // 13:00:00, in the future: a clock set back
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.written);
        // One server serves all the cases, so without this the requests of earlier rows would be
        // counted again.
        server.clearRequests();
        folder.writeRates(oldRates);
        ProgramFolder::setModificationTime(folder.ratesFile(), example.written);
        ProgramFolder::writeFile(folder.bannerFile(), cachedBanner);
        // Young by the standing clock, not by the real one, so that a request can only be caused
        // by the age of the rates.
        ProgramFolder::setModificationTime(folder.bannerFile(), noon - 3600); // an hour old

        auto form = startAt(std::chrono::system_clock::from_time_t(noon));

        EXPECT_EQ(server.requests().size(), example.requests);
        if (example.requests == 1) {
            EXPECT_EQ(server.requests().front(), Paths.rates);
        }
    }
}

TEST_F(StartUpWithServer, ASuccessfulRefreshShowsTheNewRatesAndTime)
{
    writeRates(Old);
    writeBanner(Fresh);
    server.serve(Paths.rates, "USD=2.00\r\nGBP=0.5\r\n", 200, "text/plain");

    // Builds the label up to and including the space after the date; the time of day that follows
    // is left unchecked. The fields of std::tm need shifting: May 2026 is held as year 126 and
    // month 4, which become 2026 and 5.
    const auto shownToday = [] {
        const std::tm today = ProgramFolder::todayAt(0);
        return QStringLiteral("Letztes Kurs-Update: ") +
               QString::fromStdString(
                   test_locale::shortDate(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday)) +
               ' ';
    };
    const QString before = shownToday();
    auto form = start();
    const QString after = shownToday(); // another day when the start ran over midnight

    EXPECT_EQ(server.requests(), std::vector<std::string>{Paths.rates});
    EXPECT_EQ(readFile(folder.ratesFile()), "USD=2.00\r\nGBP=0.5\r\n");
    EXPECT_EQ(ed2Of(*form), localAmount("2.00"));
    // Two rates were served, and the list has a row of its own ahead of them, which makes three.
    EXPECT_EQ(form->findChild<orvin::ImagePicker *>("cur2")->count(), 3);
    EXPECT_TRUE(labelOf(*form).startsWith(before) || labelOf(*form).startsWith(after))
        << labelOf(*form).toStdString();
}

TEST_F(StartUpWithServer, ABannerIsFetchedWhenTheCacheIsStaleAndDrawn)
{
    // No banner cache is written here, and a missing one counts as stale. The fresh rates keep
    // their own request out of the expected list.
    writeRates(Fresh);
    // A count of 1 leaves 1.png as the only picture to choose, which makes the second request
    // predictable.
    server.serve(Paths.bannerFolder + "count.txt", "1\r\n", 200, "text/plain");
    server.serve(Paths.bannerFolder + "1.png", pngBytes(Qt::red), 200, "image/png");

    auto form = start();

    EXPECT_EQ(server.requests(), (std::vector<std::string>{Paths.bannerFolder + "count.txt",
                                                           Paths.bannerFolder + "1.png"}));
    EXPECT_EQ(readFile(folder.bannerFile()), pngBytes(Qt::red));
    const QImage shown = form->findChild<orvin::Picture *>("Image4")->pixmap().toImage();
    EXPECT_EQ(shown.pixelColor(234, 30), QColor(Qt::red));
    // The two lasting files are all that remains, so the downloads left no part file in the
    // program folder.
    EXPECT_EQ(folderContents(), (std::vector<std::string>{"orvin-calc.dat", "rates.dat"}));
}

TEST_F(StartUpWithServer, BannerErrorsAreShownButTheRatesStillLoad)
{
    const struct
    {
        std::string count;
        QString message;
    } cases[] = {{"abc\r\n", QStringLiteral("'abc' ist kein gültiger Integerwert.")},
                 {"", QStringLiteral("Listenindex überschreitet das Maximum (0)")}};
    for (const auto &example : cases) {
        writeRates(Fresh);
        // Each case must begin without a cache, or the start might have no reason to ask for the
        // count.
        std::filesystem::remove(folder.bannerFile());
        server.serve(Paths.bannerFolder + "count.txt", example.count, 200, "text/plain");
        // The catcher keeps the boxes of earlier cases. In the second case one is already there,
        // so mid(1) picks out just the message of this start.
        const auto shownBefore = catcher.boxes().size();
        auto form = start();
        EXPECT_EQ(catcher.texts().mid(shownBefore), QStringList{example.message});
        EXPECT_EQ(ed2Of(*form), localAmount("1.25"));
        EXPECT_TRUE(labelOf(*form).startsWith("Letztes Kurs-Update: "));
    }
}

TEST_F(StartUpWithServer, ADamagedBannerCacheIsReportedAndTheStockBannerStays)
{
    writeRates(Fresh);
    // Written just now and therefore fresh: no download replaces the damaged file before the start
    // tries to decode it.
    ProgramFolder::writeFile(folder.bannerFile(), "<html>kein Bild</html>");
    auto form = start();
    // Asserted rather than expected, because front() below needs a message to be there.
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_TRUE(catcher.texts().front().contains("Portable Network Graphics"))
        << catcher.texts().front().toStdString();
    EXPECT_TRUE(labelOf(*form).startsWith("Letztes Kurs-Update: "));
    const QImage shown = form->findChild<orvin::Picture *>("Image4")->pixmap().toImage();
    // Comparing two QImages also compares their pixel formats, so the stock picture is converted
    // to the format of the shown one first.
    EXPECT_EQ(shown,
              QImage(QStringLiteral(":/res/banner_stock.png")).convertToFormat(shown.format()));
}

TEST_F(StartUpWithServer, BannerAndAboutWindowLeadToTheHomePage)
{
    writeRates(Fresh);
    writeBanner(Fresh);
    UrlCapture capture;
    auto form = start();
    // Lives on the stack although the window is its parent. Declared after the window, it is
    // destroyed first and leaves the parent's list of children; in the other order the window
    // would delete an object it does not own on the heap.
    orvin::AboutDialog about(QString::fromStdString(server.url("/")), form.get());
    form->setAboutDialog(&about);
    form->show();

    QTest::mouseClick(form->findChild<orvin::Picture *>("Image4"), Qt::LeftButton);
    ASSERT_EQ(capture.opened.size(), 1);
    EXPECT_EQ(capture.opened.front(), QUrl(QString::fromStdString(server.url("/"))));

    // Both flags are declared before the watch, whose callback writes to them by reference. The
    // second says only that the callback ran; the first says that the window it saw was the about
    // window, and modal.
    bool shownModally = false;
    bool closed = false;
    const ModalWatch watch([&](QWidget *window) {
        shownModally = window == &about && QApplication::activeModalWidget() == &about;
        about.close();
        closed = true;
    });
    QTest::mouseClick(form->findChild<QToolButton *>("SpeedButton1"), Qt::LeftButton);
    // Covers a callback that runs only after the click has returned; if it has already run, the
    // wait ends at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }));
    EXPECT_TRUE(shownModally);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
