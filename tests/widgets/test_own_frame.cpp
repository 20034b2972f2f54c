// The frame the program draws where the compositor draws none: a one-pixel edge around the whole
// window, bar and contents, that shows against the window's own colour in every palette, active
// and inactive, and takes no click from the controls under it.
#include "measured_contrast.h"
#include "widgets/own_frame.h"
#include "widgets/title_bar.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class OwnFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowTitleHint |
                                                        Qt::WindowCloseButtonHint);
        window->setWindowTitle(QStringLiteral("Fenster"));
        window->setFixedSize(200, 80);
        // A control against the left edge, the page white as the about window's.
        QPalette white = window->palette();
        white.setColor(QPalette::Window, Qt::white);
        window->setPalette(white);
        window->setAutoFillBackground(true);
        button = new QPushButton(QStringLiteral("OK"), window.get());
        button->setGeometry(0, 40, 60, 30);
        orvin::drawOwnFrame(*window);
    }

    void TearDown() override { QApplication::setPalette(QApplication::style()->standardPalette()); }

    // The pixels of the window's outermost ring, clockwise from the top-left corner.
    std::vector<QRgb> edgePixels() const
    {
        const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        std::vector<QRgb> ring;
        const int right = shown.width() - 1, bottom = shown.height() - 1;
        for (int x = 0; x <= right; ++x)
            ring.push_back(shown.pixel(x, 0)), ring.push_back(shown.pixel(x, bottom));
        for (int y = 1; y < bottom; ++y)
            ring.push_back(shown.pixel(0, y)), ring.push_back(shown.pixel(right, y));
        return ring;
    }

    std::unique_ptr<QWidget> window;
    QPushButton *button = nullptr;
};

TEST_F(OwnFrameTest, TheEdgeShowsAgainstTheWindowsColourInEveryPaletteActiveAndInactive)
{
    QWidget other; // takes the activation away
    other.setFixedSize(50, 50);
    for (const Theme &theme : Themes) {
        QApplication::setPalette(theme.palette());
        for (const bool active : {true, false}) {
            SCOPED_TRACE(std::string(theme.name) + (active ? ", active" : ", inactive"));
            QWidget &shown = active ? *window : other;
            shown.show();
            shown.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            ASSERT_EQ(window->isActiveWindow(), active);
            const std::vector<QRgb> ring = edgePixels();
            const QRgb edge = ring.front();
            EXPECT_EQ(std::count(ring.begin(), ring.end(), edge), std::ptrdiff_t(ring.size()))
                << "one colour all round, over the bar and the contents";
            const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
            const QRgb desktopWindow = QApplication::palette().color(group, QPalette::Window).rgb();
            EXPECT_GE(contrast(edge, desktopWindow), 3.0)
                << "#" << std::hex << edge << " on #" << desktopWindow;
            EXPECT_GE(contrast(edge, qRgb(0xff, 0xff, 0xff)), 1.5) << "beside the white page";
        }
    }
}

TEST_F(OwnFrameTest, ControlsUnderTheEdgeTakeTheirClicks)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy clicks(button, &QPushButton::clicked);
    // Through the window system, which finds the control under the pointer.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      QPoint(0, button->geometry().center().y()));
    EXPECT_EQ(clicks.size(), 1);
}

} // namespace
