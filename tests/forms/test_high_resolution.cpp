#include "banner_area.h"
#include "forms/about_dialog.h"
#include "modal_box_catcher.h"
#include "shown_report.h"
#include "widgets/image_list.h"
#include "widgets/picture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// A screen at 200 %: set before the test main creates the application, which reads it then.
const bool DoubleScale = qputenv("QT_SCALE_FACTOR", "2");

TEST(HighResolution, WindowPicturesComeFromTheirTwinsAtLogicalPlaces)
{
    ASSERT_TRUE(DoubleScale);
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    ModalBoxCatcher catcher;
    auto form = windowShowing(reportOfRates("USD=1.25\r\n"));
    form->show();
    const QImage window = form->grab().toImage();
    ASSERT_EQ(window.size(), QSize(574, 228) * 2);

    // The banner lies on its frame: on screen, pixel for pixel, the stock banner's twin with a
    // border of two device pixels, not 1x pixels enlarged.
    const QImage expected = stockBannerOnFrame(2);
    EXPECT_EQ(argb(window.copy(QRect(QPoint(48, 8) * 2, expected.size()))), expected);
    auto *banner = form->findChild<orvin::Picture *>(QStringLiteral("Image4"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->pixmap().devicePixelRatio(), 2.0);

    auto *coins = form->findChild<orvin::ImageList *>(QStringLiteral("il_flags"));
    ASSERT_NE(coins, nullptr);
    const QPixmap euro = coins->pixmap(0);
    EXPECT_EQ(euro.devicePixelRatio(), 2.0);
    EXPECT_EQ(euro.deviceIndependentSize(), QSizeF(24, 24));
    EXPECT_EQ(argb(euro.toImage()), argb(QImage(QStringLiteral(":/res/coins/00@2x.png"))));
    EXPECT_TRUE(catcher.boxes().isEmpty()) << catcher.texts().join('|').toStdString();
}

TEST(HighResolution, AboutLogoComesFromItsTwin)
{
    orvin::AboutDialog dialog(QStringLiteral("http://127.0.0.1:1/"));
    auto *logo = dialog.findChild<QLabel *>(QStringLiteral("Image2"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->geometry(), QRect(16, 24, 48, 48));
    const QPixmap pixmap = logo->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(argb(pixmap.toImage()), argb(QImage(QStringLiteral(":/res/logo@2x.png"))));
}

} // namespace
