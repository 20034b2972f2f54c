// Every text of both windows stays readable under the user's palette: measured on the rendered
// pixels, as the contrast between a region's background (its most frequent colour) and the pixel
// of the text that stands out most from it.
#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "measured_contrast.h"
#include "modal_box_catcher.h"
#include "png_bytes.h"
#include "program_folder.h"
#include "scratch_folder.h"
#include "shown_report.h"
#include "test_server.h"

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

// How this start's rates refresh went: not tried (an installed program whose data folder cannot
// be written goes on with its starter rates), tried against a port that refuses, or answered.
enum class Refresh
{
    NotTried,
    Failed,
    Succeeded
};

struct OldRatesCase
{
    const char *name;
    std::optional<std::chrono::seconds> age; // of the rates file at "now"; none: no file
    Refresh refresh;
    const char *shown; // the file's time as the label shows it, until a refresh replaces the file
    const char *told;  // tooltip and description; "" for a plain label
};

constexpr std::chrono::seconds Week = 7 * 24h;

// "Now" is 28 June 2026, 12:00 at UTC+1 (TZ=CET-1); the label shows file times in the two-second
// form, so a file 7 days and 1 s old shows 11:59:58 and is 7 days and 2 s old.
const OldRatesCase OldRatesCases[] = {
    {"7 days, not tried", Week, Refresh::NotTried, "21.06.2026 12:00:00", ""},
    {"7 days, failed", Week, Refresh::Failed, "21.06.2026 12:00:00", ""},
    {"7 days, succeeded", Week, Refresh::Succeeded, "21.06.2026 12:00:00", ""},
    {"7 days 1 s, not tried", Week + 1s, Refresh::NotTried, "21.06.2026 11:59:58",
     "Die Umrechnungskurse sind 7 Tage alt."},
    {"7 days 1 s, failed", Week + 1s, Refresh::Failed, "21.06.2026 11:59:58",
     "Die Umrechnungskurse sind 7 Tage alt. Die Aktualisierung vom Server ist nicht gelungen."},
    {"7 days 1 s, succeeded", Week + 1s, Refresh::Succeeded, "21.06.2026 11:59:58", ""},
    {"30 days, not tried", 30 * 24h, Refresh::NotTried, "29.05.2026 12:00:00",
     "Die Umrechnungskurse sind 30 Tage alt."},
    {"30 days, failed", 30 * 24h, Refresh::Failed, "29.05.2026 12:00:00",
     "Die Umrechnungskurse sind 30 Tage alt. Die Aktualisierung vom Server ist nicht gelungen."},
    {"30 days, succeeded", 30 * 24h, Refresh::Succeeded, "29.05.2026 12:00:00", ""},
    {"no rates file, failed", std::nullopt, Refresh::Failed, "30.12.1899", ""},
};

// A red that warns: its red well above its green and blue.
bool isWarningRed(QRgb colour)
{
    return qRed(colour) - std::max(qGreen(colour), qBlue(colour)) >= 0x60;
}

// Old rates keep the label's text and take a warning colour that reads at 4.5:1 or better; its
// tooltip and its description say how old they are and whether this start's refresh failed.
// Rates a refresh has just brought, or up to a week old, leave the label as it always was.
TEST_P(PaletteTest, OldRatesAreMarkedOnTheirLabel)
{
    const orvin::Instant now = std::chrono::sys_days(std::chrono::year(2026) / 6 / 28) + 11h;
    TestServer server;
    server.serve(orvin::serverAddressesAt("").rates, "USD=1.30\r\n");
    const ClosedPort closed;
    for (const OldRatesCase &row : OldRatesCases) {
        SCOPED_TRACE(row.name);
        const ProgramFolder program;
        const auto folder = program.programFile().parent_path();
        orvin::StartupEnvironment environment = program.environment(
            row.refresh == Refresh::Succeeded ? server.url("") : closed.url(""));
        if (row.refresh == Refresh::NotTried) { // a file where the data folder belongs
            ProgramFolder::writeFile(folder / "data", "not a folder");
            environment.places =
                orvin::installedPlaces(program.programFile(), folder / "data", folder / "starter");
        }
        const auto rates = environment.places.starterRates.empty()
                               ? program.ratesFile()
                               : environment.places.starterRates;
        if (row.age) {
            ProgramFolder::writeFile(rates, "USD=1.25\r\n");
            ProgramFolder::setModificationTime(
                rates, std::chrono::system_clock::to_time_t(now - *row.age));
        }
        ProgramFolder::writeFile(program.bannerFile(), pngBytes(Qt::darkGreen)); // fresh
        environment.now = [now] { return now; };

        const auto window = ProgramFolder::started(environment);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        auto *label = in<QLabel>(window.get(), "lab_update");
        const std::string prefix = "Letztes Kurs-Update: ";
        if (row.refresh == Refresh::Succeeded) { // the label shows the new file's time
            EXPECT_EQ(readFile(rates), "USD=1.30\r\n");
            EXPECT_TRUE(label->text().toStdString().starts_with(prefix));
            EXPECT_NE(label->text().toStdString(), prefix + row.shown);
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
        if (*row.told) {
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
