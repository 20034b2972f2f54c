// The start-up's errors as the window shows them: each in an error box, in the report's order;
// the one that ended the start-up, and the rates file's, end what the window does after them,
// while the banner's never keep the rates from showing.
#include "modal_box_catcher.h"
#include "shown_report.h"
#include "widgets/image_picker.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *name;
    std::optional<std::string> error, bannerError, ratesError, bannerCacheError;
    QStringList boxes;
    bool ratesShown;
};

TEST(StartupMessages, ShownInOrderAndEndingWhatFollowsThem)
{
    const std::string opening = "Datei /x/rates.dat kann nicht geöffnet werden. Keine Berechtigung";
    const std::string count = "'abc' ist kein gültiger Integerwert";
    const std::string picture = "Das Bild ist beschädigt";
    const Case cases[] = {
        {"EndedEarly", opening, count, {}, picture, {QString::fromStdString(opening + ".")}, false},
        {"RatesUnreadable",
         {},
         {},
         opening,
         picture,
         {QString::fromStdString(opening + ".")},
         false},
        {"BannerErrorThenRates", {}, count, {}, {}, {QString::fromStdString(count + ".")}, true},
        {"BothBannerErrorsAroundTheRates",
         {},
         count,
         {},
         picture,
         {QString::fromStdString(count + "."), QString::fromStdString(picture + ".")},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModalBoxCatcher catcher;
        orvin::StartupReport report = reportOfRates("USD=1.25\r\n", 46170.5);
        report.error = c.error;
        report.bannerError = c.bannerError;
        report.ratesError = c.ratesError;
        report.bannerCacheError = c.bannerCacheError;

        const auto form = windowShowing(std::move(report));

        EXPECT_EQ(catcher.texts(), c.boxes);
        for (const auto &box : catcher.boxes())
            EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(form->findChild<orvin::ImagePicker *>("cur2")->count(), c.ratesShown ? 2 : 0);
        EXPECT_EQ(form->findChild<QLabel *>("lab_update")->text() != "Last update: ", c.ratesShown);
    }
}

} // namespace
