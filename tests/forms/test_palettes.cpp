// Every text of both windows stays readable under the user's palette: measured on the rendered
// pixels, as the contrast between a region's background (its most frequent colour) and the pixel
// of the text that stands out most from it.
#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "kept_time.h"
#include "measured_contrast.h"
#include "modal_box_catcher.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "raw_server.h"
#include "scratch_folder.h"
#include "shown_report.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class PaletteTest : public testing::TestWithParam<Theme>
{
protected:
    void SetUp() override
    {
        QApplication::setPalette(GetParam().palette());
        form = windowShowing(reportOfRates("USD=1.25\r\n"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        about =
            std::make_unique<orvin::AboutDialog>(QStringLiteral("http://127.0.0.1:1/"), form.get());
        about->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about.get()));
    }
    void TearDown() override { QApplication::setPalette(QApplication::style()->standardPalette()); }

    template <typename T = QWidget> T *in(QWidget *window, const char *name)
    {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ModalBoxCatcher catcher;
    std::unique_ptr<orvin::MainWindow> form;
    std::unique_ptr<orvin::AboutDialog> about;
};

TEST_P(PaletteTest, EveryTextReadsWithAContrastOfAtLeast4_5)
{
    QList<std::pair<const char *, QWidget *>> texts;
    QList<std::pair<QWidget *, QRect>> regions;
    const auto add = [&](const char *name, QWidget *widget, QRect region) {
        texts.append({name, widget});
        regions.append({widget, region});
    };
    for (const char *name : {"ed1", "ed2"}) { // the text left of the spin button, unselected
        auto *field = in<QLineEdit>(form.get(), name);
        field->deselect();
        add(name, field, QRect(3, 3, field->width() - field->height() - 3, field->height() - 6));
    }
    for (const char *name : {"cur1", "cur2"}) { // the item's text, right of its coin
        auto *picker = in<QComboBox>(form.get(), name);
        add(name, picker, QRect(34, 4, 150, picker->height() - 8));
    }
    auto *label8 = in(about.get(), "Label8");
    auto *link = in(about.get(), "url_tessaro");
    add("Label8", label8, label8->rect());
    add("url_tessaro", link, link->rect());
    auto *ok = in<QPushButton>(about.get(), "BitBtn1");
    const int caption = ok->fontMetrics().horizontalAdvance(ok->text());
    add("BitBtn1", ok,
        QRect((ok->width() + ok->iconSize().width()) / 2 - caption / 2 - 2, 4, caption + 8,
              ok->height() - 8));

    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Measure measured = measureText(regions[i].first, regions[i].second);
        EXPECT_GE(measured.ratio, 4.5)
            << GetParam().name << ": " << texts[i].first << " text #" << std::hex << measured.text
            << " on #" << measured.background;
    }
}

// The update label keeps the classic grey on the everyday light palette, where it is the one
// text below 4.5; on dark and high-contrast palettes it takes the palette's full text contrast.
TEST_P(PaletteTest, TheUpdateLabelIsGreyOnlyOnTheEverydayLightPalette)
{
    QWidget *label = in(form.get(), "lab_update");
    const Measure measured = measureText(label, label->rect());
    const QColor window = form->palette().color(QPalette::Window);
    const QColor text = form->palette().color(QPalette::WindowText);
    EXPECT_EQ(QColor(measured.background), window);
    if (std::string(GetParam().name) == "light") {
        EXPECT_EQ(QColor(measured.text), QColor(0x80, 0x80, 0x80));
        std::cout << "grey update label on the light palette: contrast " << measured.ratio << '\n';
    } else {
        EXPECT_EQ(QColor(measured.text), text) << GetParam().name;
        EXPECT_GE(measured.ratio, 4.5) << GetParam().name;
    }
}

// A user who switches to a dark palette while the window is open gets the label recoloured too.
TEST(UpdateLabelColour, FollowsAPaletteChangedWhileTheWindowIsOpen)
{
    ModalBoxCatcher catcher;
    QApplication::setPalette(QApplication::style()->standardPalette());
    const std::unique_ptr<orvin::MainWindow> form = windowShowing(reportOfRates("USD=1.25\r\n"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto *label = form->findChild<QWidget *>(QStringLiteral("lab_update"));
    EXPECT_EQ(QColor(measureText(label, label->rect()).text), QColor(0x80, 0x80, 0x80));

    QApplication::setPalette(Themes[1].palette());
    QCoreApplication::processEvents(); // Qt hands the new palette to the widgets by a posted event
    EXPECT_EQ(QColor(measureText(label, label->rect()).text), QColor(Qt::white));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// How the rates came to be what this start shows.
enum class Start
{
    Refreshed,     // stale rates, and the server answered with the rates of that publication
    LaterStart,    // a refresh an hour ago brought them: no request now
    RefreshFailed, // stale rates, and the server's port refuses
    NotTried,      // an installed program whose data folder cannot be written: its starter rates
    NoRatesFile,   // and the refresh failed
};

struct LabelCase
{
    const char *name;
    const char *lastModified; // the rates' publication as the server sends it
    std::chrono::sys_seconds published;
    Start start;
    const char *shown; // the file's time as the label shows it; "" for a refresh's own
    const char *told;  // tooltip and description
};

using std::chrono::sys_days;
using namespace std::chrono_literals;

// "Now" is Wednesday 13 January 2027, 12:00 UTC, 13:00 in Frankfurt and under TZ=CET-1: the
// rates of Tuesday are the newest due. Publications are at 15:00 UTC.
constexpr std::chrono::sys_seconds Now = sys_days(2027y / 1 / 13) + 12h;
constexpr const char *Tuesday = "Tue, 12 Jan 2027 15:00:00 GMT";
constexpr const char *Monday = "Mon, 11 Jan 2027 15:00:00 GMT";
constexpr const char *Friday = "Fri, 08 Jan 2027 15:00:00 GMT";
constexpr const char *December3 = "Thu, 03 Dec 2026 15:00:00 GMT";
constexpr auto TuesdayAt = sys_days(2027y / 1 / 12) + 15h;
constexpr auto MondayAt = sys_days(2027y / 1 / 11) + 15h;
constexpr auto FridayAt = sys_days(2027y / 1 / 8) + 15h;
constexpr auto December3At = sys_days(2026y / 12 / 3) + 15h;

const LabelCase LabelCases[] = {
    {"0 behind, refreshed", Tuesday, TuesdayAt, Start::Refreshed, "",
     "Umrechnungskurse vom 12.01.2027."},
    {"1 behind, refreshed", Monday, MondayAt, Start::Refreshed, "",
     "Umrechnungskurse vom 11.01.2027."},
    {"2 behind, refreshed", Friday, FridayAt, Start::Refreshed, "",
     "Die Umrechnungskurse sind vom 08.01.2027 und 4 Tage alt. Der Server hat keine neueren."},
    {"40 days, refreshed", December3, December3At, Start::Refreshed, "",
     "Die Umrechnungskurse sind vom 03.12.2026 und 40 Tage alt. Der Server hat keine neueren."},
    {"0 behind, later start", Tuesday, TuesdayAt, Start::LaterStart, "13.01.2027 12:00:00",
     "Umrechnungskurse vom 12.01.2027."},
    {"1 behind, later start", Monday, MondayAt, Start::LaterStart, "13.01.2027 12:00:00",
     "Umrechnungskurse vom 11.01.2027."},
    {"2 behind, later start", Friday, FridayAt, Start::LaterStart, "13.01.2027 12:00:00",
     "Die Umrechnungskurse sind vom 08.01.2027 und 4 Tage alt. Der Server hat keine neueren."},
    {"40 days, later start", December3, December3At, Start::LaterStart, "13.01.2027 12:00:00",
     "Die Umrechnungskurse sind vom 03.12.2026 und 40 Tage alt. Der Server hat keine neueren."},
    {"1 behind, refresh failed", Monday, MondayAt, Start::RefreshFailed, "13.01.2027 04:00:00",
     "Umrechnungskurse vom 11.01.2027."},
    {"2 behind, refresh failed", Friday, FridayAt, Start::RefreshFailed, "13.01.2027 04:00:00",
     "Die Umrechnungskurse sind vom 08.01.2027 und 4 Tage alt. Die Aktualisierung vom Server "
     "ist nicht gelungen."},
    {"40 days, starter rates dated to their publication", December3, December3At, Start::NotTried,
     "03.12.2026 16:00:00", "Die Umrechnungskurse sind vom 03.12.2026 und 40 Tage alt."},
    {"no rates file", Tuesday, TuesdayAt, Start::NoRatesFile, "30.12.1899", ""},
};

// A red that warns: its red well above its green and blue.
bool isWarningRed(QRgb colour)
{
    return qRed(colour) - std::max(qGreen(colour), qBlue(colour)) >= 0x60;
}

// The server's answer: new rates with the publication they are of.
RawServer::Script ratesPublished(const char *lastModified)
{
    return [lastModified](RawServer::Connection &c) {
        c.send(answer(200, "USD=1.30\r\n", std::string("Last-Modified: ") + lastModified + "\r\n"));
    };
}

// The label's tooltip and description name the rates' day. Rates two or more ECB publications
// behind keep the label's text and take a warning colour that reads at 4.5:1 or better; the
// tooltip tells their age, counted from their publication, and what the server said: that it
// has none newer, also on a later start that makes no request, or that the refresh failed.
TEST_P(PaletteTest, OldRatesAreMarkedOnTheirLabel)
{
    const ClosedPort closed;
    for (const LabelCase &row : LabelCases) {
        SCOPED_TRACE(row.name);
        RawServer server(ratesPublished(row.lastModified));
        const ProgramFolder program;
        const auto folder = program.programFile().parent_path();
        orvin::StartupEnvironment environment =
            program.environment(row.start == Start::Refreshed ? server.url("") : closed.url(""));
        if (row.start == Start::NotTried) { // a file where the data folder belongs
            ProgramFolder::writeFile(folder / "data", "not a folder");
            environment.places =
                orvin::installedPlaces(program.programFile(), folder / "data", folder / "starter");
        }
        const auto rates = environment.places.starterRates.empty()
                               ? program.ratesFile()
                               : environment.places.starterRates;
        const auto writtenAt = [&row]() -> std::chrono::sys_seconds {
            switch (row.start) {
            case Start::LaterStart:
                return Now - 1h;
            case Start::NotTried:
                return row.published;
            default:
                return Now - 9h;
            }
        }();
        if (row.start != Start::NoRatesFile) {
            ProgramFolder::writeFile(rates, "USD=1.25\r\n");
            if (row.start != Start::NotTried)
                keepTime(rates, row.published);
            ProgramFolder::setModificationTime(rates, writtenAt.time_since_epoch().count());
        }
        ProgramFolder::writeFile(program.bannerFile(), pngBytes(Qt::darkGreen));
        ProgramFolder::setModificationTime(program.bannerFile(), Now.time_since_epoch().count());
        environment.now = [] { return Now; };

        const auto window = ProgramFolder::started(environment);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto *label = in<QLabel>(window.get(), "lab_update");
        const std::string prefix = "Letztes Kurs-Update: ";
        if (row.start == Start::Refreshed) { // the label shows the new file's time
            EXPECT_EQ(readFile(rates), "USD=1.30\r\n");
            EXPECT_TRUE(label->text().toStdString().starts_with(prefix));
            EXPECT_NE(label->text().toStdString(), prefix + "13.01.2027 04:00:00");
        } else {
            EXPECT_EQ(label->text().toStdString(), prefix + row.shown);
        }
        EXPECT_EQ(label->toolTip().toStdString(), row.told);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(label)
                      ->text(QAccessible::Description)
                      .toStdString(),
                  row.told);

        const Measure measured = measureText(label, label->rect());
        const auto name = [](QColor colour) { return colour.name().toStdString(); };
        EXPECT_EQ(name(measured.background), name(window->palette().color(QPalette::Window)));
        if (std::string(row.told).starts_with("Die")) {
            EXPECT_TRUE(isWarningRed(measured.text)) << name(measured.text);
            EXPECT_GE(measured.ratio, 4.5) << name(measured.text);
        } else if (std::string(GetParam().name) == "light") {
            EXPECT_EQ(name(measured.text), "#808080");
        } else {
            EXPECT_EQ(name(measured.text), name(window->palette().color(QPalette::WindowText)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, PaletteTest, testing::ValuesIn(Themes),
                         [](const testing::TestParamInfo<Theme> &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
