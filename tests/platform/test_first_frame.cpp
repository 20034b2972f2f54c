// Work that waits for the window's first frame runs once, after the window has painted.
#include "platform/first_frame.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class CountedPaints : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(FirstFrame, WorkRunsOnceAfterTheFirstPaint)
{
    CountedPaints window;
    window.resize(100, 50);
    std::vector<int> paintsWhenRun;
    // Each run appends the paint count it sees, so the vector's size tells how often the work ran
    // and its entry whether a paint came first.
    orvin::afterFirstFrame(window, [&] { paintsWhenRun.push_back(window.paints); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(paintsWhenRun.empty()) << "ran before the window showed";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paintsWhenRun.empty(); }));
    // A second paint, after the work has run, would add another entry if the work stayed tied to
    // painting.
    window.repaint();
    QCoreApplication::processEvents();
    ASSERT_EQ(paintsWhenRun.size(), 1u);
    EXPECT_GE(paintsWhenRun.front(), 1);
}

} // namespace
