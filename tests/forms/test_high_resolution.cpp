#include "forms/about_dialog.h"
#include "modal_box_catcher.h"
#include "program_folder.h"
#include "widgets/image_list.h"
#include "widgets/picture.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A screen at 200 %: set before the test main creates the application, which reads it then.
const bool DoubleScale = qputenv("QT_SCALE_FACTOR", "2");

// Pixels alone: an image read from an "@2x" file carries a ratio of 2, which would draw it at
// half size.
QImage argb(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

TEST(HighResolution, WindowPicturesComeFromTheirTwinsAtLogicalPlaces)
{
    ASSERT_TRUE(DoubleScale);
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    ProgramFolder folder;
    folder.writeRates("USD=1.25\r\n"); // fresh: no refresh, no message
    ModalBoxCatcher catcher;
    auto form = folder.open();
    form->show();
    const QImage window = form->grab().toImage();
    ASSERT_EQ(window.size(), QSize(574, 228) * 2);

    // The banner lies on the frame: on screen, pixel for pixel, is the one twin on the other,
    // not 1x pictures enlarged.
    const QImage bannerTwin = argb(QImage(QStringLiteral(":/res/banner_stock@2x.png")));
    QImage expected = argb(QImage(QStringLiteral(":/res/banner_frame@2x.png")));
    ASSERT_EQ(expected.size(), QSize(476, 68) * 2);
    ASSERT_EQ(bannerTwin.size(), QSize(468, 60) * 2);
    QPainter(&expected).drawImage(QPoint(4, 4) * 2, bannerTwin);
    EXPECT_EQ(argb(window.copy(QRect(QPoint(48, 8) * 2, expected.size()))), expected);

    const struct
    {
        const char *name;
        QRect place;
    } pictures[] = {{"Image3", {48, 8, 476, 68}}, {"Image4", {52, 12, 468, 60}}};
    for (const auto &picture : pictures) {
        auto *control = form->findChild<orvin::Picture *>(QString::fromUtf8(picture.name));
        ASSERT_NE(control, nullptr) << picture.name;
        EXPECT_EQ(control->geometry(), picture.place) << picture.name;
        EXPECT_EQ(control->pixmap().devicePixelRatio(), 2.0) << picture.name;
    }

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
    AboutDialog dialog(QStringLiteral("http://127.0.0.1:1/"));
    auto *logo = dialog.findChild<QLabel *>(QStringLiteral("Image2"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->geometry(), QRect(16, 24, 48, 48));
    const QPixmap pixmap = logo->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(argb(pixmap.toImage()), argb(QImage(QStringLiteral(":/res/logo@2x.png"))));
}

} // namespace
