// Every text of both windows stays readable under the user's palette: measured on the rendered
// pixels, as the contrast between a region's background (its most frequent colour) and the pixel
// of the text that stands out most from it.
#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "measured_contrast.h"
#include "modal_box_catcher.h"
#include "shown_report.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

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

INSTANTIATE_TEST_SUITE_P(Themes, PaletteTest, testing::ValuesIn(Themes),
                         [](const testing::TestParamInfo<Theme> &info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
