/*
 * Checks a drop-down picker of items with an image and a text, and the image list it draws from.
 * The picker tests share a fixture with four items on one coin image; they drive the widget with
 * synthetic keys, wheel turns and clicks, then compare the current index, the number of changed
 * signals, or the pixels and sizes on screen. Keys are sent after the window has become active or
 * exposed. The pause that ends a typed prefix is measured on a clock the tests move by hand, so no
 * test really waits for it. The image list tests need no picker.
 */
#include "widgets/image_list.h"
#include "widgets/image_picker.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using orvin::ImageList;
using orvin::ImagePicker;

namespace {

// columnsOf looks for exact colours, so this one must differ from the palette's highlight for the
// two to be told apart.
const QColor ImageColour(0, 200, 0);

// An image of one colour but for a transparent top-left pixel, so that it keeps its alpha channel.
QImage solidImage(const QColor &colour)
{
    // Made at the list's own image size, so no scaling blends the colour and exact comparison
    // works.
    QImage image(ImageList::ImageSize, ImageList::ImageSize, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixelColor(0, 0, Qt::transparent);
    return image;
}

// The image saved as a PNG file in folder, under name; its path.
QString savedImage(const QTemporaryDir &folder, const QString &name, const QImage &image)
{
    const QString file = folder.filePath(name);
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value and so cannot be used
    // in a function that returns one.
    EXPECT_TRUE(image.save(file, "PNG")) << file.toStdString();
    return file;
}

// A picker set up as the main window sets up its currency pickers.
class ImagePickerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString coin =
            savedImage(m_folder, QStringLiteral("coin.png"), solidImage(ImageColour));
        for (int i = 0; i < 4; ++i)
            m_images.addFile(coin);
        // A fixed family and pixel size keep row heights and text widths independent of the
        // desktop's font settings.
        QFont font("Liberation Sans");
        font.setPixelSize(16);
        m_picker.setFont(font);
        m_picker.setImages(&m_images);
        // The second and fourth texts differ only in case, so a search that ignores case finds
        // both and must settle on the first.
        for (const char *text :
             {"EUR Euro", "USD US-Dollar", "GBP Britische Pfund", "usd US-Dollar"})
            m_picker.addImageItem(QString::fromUtf8(text), 0);
        m_picker.setGeometry(0, 0, 240, 30);
        m_picker.setClock([this] { return m_clockMs; }); // stands still unless a test pauses
    }

    // The user pausing before the next key.
    void pause(qint64 ms) { m_clockMs += ms; }

    // A widget has the keyboard focus only while its window is active, hence the wait before
    // setFocus.
    void showFocused()
    {
        m_picker.show();
        m_picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_picker));
        m_picker.setFocus();
        ASSERT_TRUE(m_picker.hasFocus());
    }

    void openPopup()
    {
        m_picker.showPopup();
        // The view sits inside a separate popup window, and that window must be exposed before the
        // list is clicked, measured or grabbed.
        QWidget *popup = m_picker.view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    }

    void clickPopupItem(int row)
    {
        QAbstractItemView *view = m_picker.view();
        const QPoint centre = view->visualRect(view->model()->index(row, 0)).center();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view around it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    }

    // The angle is in eighths of a degree: 120 is one notch of a common wheel, and a negative
    // angle moves down the list. sendEvent delivers at once, so the index can be checked right
    // after the call.
    void wheel(int angle)
    {
        const QPointF pos(10, 10);
        QWheelEvent event(pos, m_picker.mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_picker, &event);
    }

    // Members are destroyed in reverse order, so the picker goes before the image list it points
    // to.
    QTemporaryDir m_folder;
    ImageList m_images;
    ImagePicker m_picker;
    qint64 m_clockMs = 0;
};

// Columns of row y that hold colour.
std::vector<int> columnsOf(const QImage &image, int y, const QColor &colour)
{
    // Filled from left to right, so front is the leftmost matching column and back the rightmost.
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == colour)
            columns.push_back(x);
    return columns;
}

// The item image is drawn and the highlight, when shown, lies wholly to its right.
void expectHighlightBesideImage(const QImage &image, int y, const QColor &highlight,
                                bool highlighted)
{
    const auto imageColumns = columnsOf(image, y, ImageColour);
    const auto highlightColumns = columnsOf(image, y, highlight);
    // Every column of the image must show its colour, so a highlight covering even part of it
    // fails here. The check also keeps back() below from being called on an empty vector.
    ASSERT_EQ(imageColumns.size(), size_t(ImageList::ImageSize));
    if (!highlighted) {
        EXPECT_TRUE(highlightColumns.empty());
        return;
    }
    ASSERT_FALSE(highlightColumns.empty());
    EXPECT_GT(highlightColumns.front(), imageColumns.back());
}

} // namespace

TEST_F(ImagePickerTest, AddingItemsAndProgramSelectionEmitNothing)
{
    QSignalSpy spy(&m_picker, &ImagePicker::changed);
    EXPECT_EQ(m_picker.currentIndex(), -1);
    EXPECT_EQ(m_picker.count(), 4);
    EXPECT_EQ(m_picker.itemImageIndex(1), 0);

    m_picker.setCurrentIndex(2);
    EXPECT_EQ(m_picker.currentIndex(), 2);
    // Four is one past the last item, and an index out of range clears the selection.
    m_picker.setCurrentIndex(4);
    EXPECT_EQ(m_picker.currentIndex(), -1);
    m_picker.setCurrentIndex(1);
    m_picker.setCurrentIndex(-1);
    EXPECT_EQ(m_picker.currentIndex(), -1);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ImagePickerTest, KeyboardStepsEmitOncePerChange)
{
    struct Case
    {
        int start;
        Qt::Key key;
        int expected;
    };
    // At either end a further step keeps the item, and with nothing selected Down goes to the
    // first item. Four items fit within one page, so PageDown and PageUp reach the ends.
    const Case cases[] = {
        {0, Qt::Key_Down, 1},     {1, Qt::Key_Up, 0},     {0, Qt::Key_Up, 0},
        {3, Qt::Key_Down, 3},     {0, Qt::Key_End, 3},    {3, Qt::Key_Home, 0},
        {0, Qt::Key_PageDown, 3}, {3, Qt::Key_PageUp, 0}, {-1, Qt::Key_Down, 0},
        {-1, Qt::Key_End, 3},
    };
    showFocused();
    for (const Case &c : cases) {
        m_picker.setCurrentIndex(c.start);
        // A new spy for each case starts its count at zero, whatever the cases before it emitted.
        QSignalSpy spy(&m_picker, &ImagePicker::changed);
        QTest::keyClick(&m_picker, c.key);
        EXPECT_EQ(m_picker.currentIndex(), c.expected) << c.start << " key " << c.key;
        // For example, Up from item 0 stays at 0 and must be silent, while End from 0 skips to 3
        // with a single signal.
        EXPECT_EQ(spy.count(), c.start == c.expected ? 0 : 1) << c.start << " key " << c.key;
    }

    m_picker.setCurrentIndex(0);
    QSignalSpy spy(&m_picker, &ImagePicker::changed);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&m_picker, Qt::Key_Down);
    EXPECT_EQ(m_picker.currentIndex(), 3);
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(ImagePickerTest, WheelStepsEmitOncePerChange)
{
    m_picker.setCurrentIndex(0);
    QSignalSpy spy(&m_picker, &ImagePicker::changed);
    wheel(-120);
    EXPECT_EQ(m_picker.currentIndex(), 1);
    // Two notches in one event count as two steps, each with its own signal: 1 to 2 to 3.
    wheel(-240);
    EXPECT_EQ(m_picker.currentIndex(), 3);
    EXPECT_EQ(spy.count(), 3);
    // Half a notch moves nothing but is remembered; the next half completes 120 and steps up once.
    wheel(60);
    EXPECT_EQ(m_picker.currentIndex(), 3);
    wheel(60);
    EXPECT_EQ(m_picker.currentIndex(), 2);
    wheel(-120); // past the last item and back: only real changes count
    wheel(-120);
    EXPECT_EQ(m_picker.currentIndex(), 3);
    // Three signals from the first two turns, one from the two halves and one for the return to
    // item 3; the last notch adds none.
    EXPECT_EQ(spy.count(), 5);
}

TEST_F(ImagePickerTest, TypingSelectsFirstItemWithPrefixIgnoringCase)
{
    showFocused();
    m_picker.setCurrentIndex(0);
    QSignalSpy spy(&m_picker, &ImagePicker::changed);

    // The "g" alone already selects item 2 and emits.
    QTest::keyClicks(&m_picker, "gb");
    EXPECT_EQ(m_picker.currentIndex(), 2);
    EXPECT_EQ(spy.count(), 1); // "b" keeps the selection

    pause(500);
    QTest::keyClicks(&m_picker, "usd");
    EXPECT_EQ(m_picker.currentIndex(), 1); // "USD US-Dollar" comes before "usd US-Dollar"
    EXPECT_EQ(spy.count(), 2);

    QTest::keyClicks(&m_picker, "x"); // "usdx" matches nothing
    EXPECT_EQ(m_picker.currentIndex(), 1);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(ImagePickerTest, PauseOfHalfASecondStartsNewPrefix)
{
    showFocused();
    m_picker.setCurrentIndex(0);
    QTest::keyClick(&m_picker, Qt::Key_U);
    EXPECT_EQ(m_picker.currentIndex(), 1);
    // The pause counts from the last key, not the first: the "e" below comes 998 ms after the "u"
    // but 499 ms after the "s", so it still extends the prefix. Had it started a new one, it would
    // have selected "EUR Euro".
    pause(499);
    QTest::keyClick(&m_picker, Qt::Key_S); // "us"
    EXPECT_EQ(m_picker.currentIndex(), 1);
    pause(499);
    QTest::keyClick(&m_picker, Qt::Key_E); // "use" matches nothing: the selection stays
    EXPECT_EQ(m_picker.currentIndex(), 1);
    pause(500);
    QTest::keyClick(&m_picker, Qt::Key_E); // "e", not "usee"
    EXPECT_EQ(m_picker.currentIndex(), 0);
}

TEST_F(ImagePickerTest, BackspaceShortensPrefixAndEmitsWithoutSelecting)
{
    showFocused();
    m_picker.setCurrentIndex(0);
    QSignalSpy spy(&m_picker, &ImagePicker::changed);
    // The "u" selects item 1 and emits; the "x" matches nothing and emits nothing, but stays in
    // the prefix.
    QTest::keyClicks(&m_picker, "ux");
    EXPECT_EQ(m_picker.currentIndex(), 1);
    // Selecting from the program leaves the typed prefix alone. Item 0 does not match "u", so a
    // backspace that searched again would show as a jump to item 1.
    m_picker.setCurrentIndex(0);

    QTest::keyClick(&m_picker, Qt::Key_Backspace);
    EXPECT_EQ(m_picker.currentIndex(), 0);
    EXPECT_EQ(spy.count(), 2);

    QTest::keyClick(&m_picker, Qt::Key_S); // prefix is now "us"
    EXPECT_EQ(m_picker.currentIndex(), 1);
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(ImagePickerTest, ClickInOpenedListEmitsOnlyForAnotherItem)
{
    showFocused();
    m_picker.setCurrentIndex(0);
    QSignalSpy spy(&m_picker, &ImagePicker::changed);

    openPopup();
    clickPopupItem(2);
    EXPECT_FALSE(m_picker.view()->window()->isVisible());
    EXPECT_EQ(m_picker.currentIndex(), 2);
    EXPECT_EQ(spy.count(), 1);

    // Choosing the current item again closes the list just the same, but without a signal.
    openPopup();
    clickPopupItem(2);
    EXPECT_FALSE(m_picker.view()->window()->isVisible());
    EXPECT_EQ(m_picker.currentIndex(), 2);
    EXPECT_EQ(spy.count(), 1);
}

// Liberation Sans, the window's stand-in for Arial, has a line 11 px high at 10 px, 17 px at 16 px
// and 44 px at 40 px: the window's 16 px pickers have 24 px items, the coin's height.
TEST_F(ImagePickerTest, ItemHeightIsTextLinePlus4AtLeastImageHeight)
{
    // The line heights give 11 + 4 = 15 and 17 + 4 = 21, both raised to the image's 24, and 44 + 4
    // = 48, which stands.
    const struct
    {
        int pixelSize;
        int itemHeight;
    } cases[] = {{10, 24}, {16, 24}, {40, 48}};
    for (const auto &c : cases) {
        QFont font("Liberation Sans");
        font.setPixelSize(c.pixelSize);
        // Qt silently substitutes another family when a font is not installed, and the expected
        // heights would not hold for it.
        ASSERT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        m_picker.setFont(font);
        EXPECT_EQ(m_picker.itemHeight(), c.itemHeight) << c.pixelSize;
        showFocused();
        openPopup(); // the list's rows are the picker's once it opens
        EXPECT_EQ(m_picker.view()->sizeHintForRow(0), c.itemHeight) << c.pixelSize;
        m_picker.hidePopup();
    }
}

// Also when the list was asked for before it first opened, as a screen reader asks for the box's
// children: it is the same drop-down list with its scroll bar.
TEST_F(ImagePickerTest, OpenedListShowsEightItemsAtLeast240Wide)
{
    for (const bool askedForBefore : {false, true}) {
        SCOPED_TRACE(askedForBefore ? "list asked for before" : "list made at the opening");
        ImagePicker picker;
        // Asking for the view makes the picker create it now, before fonts, images and items are
        // set.
        if (askedForBefore)
            picker.view();
        picker.setFont(m_picker.font());
        picker.setImages(&m_images);
        // Twelve items are more than the eight shown, so the list needs its scroll bar.
        for (int i = 0; i < 12; ++i)
            picker.addImageItem(QString("X%1").arg(i), 0);
        // The box is only 120 wide and its texts are short, so a width of 240 must come from the
        // list itself.
        picker.setGeometry(0, 0, 120, 30);
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        QTest::keyClick(&picker, Qt::Key_F4);
        QAbstractItemView *view = picker.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));

        const int row = view->sizeHintForRow(0);
        EXPECT_EQ(row, picker.itemHeight()); // the picker's own rows
        EXPECT_GE(view->window()->width(), 240);
        EXPECT_GE(view->viewport()->height(), 8 * row);
        // Together with the line above: eight full rows fit, and a ninth does not.
        EXPECT_LT(view->viewport()->height(), 9 * row);
        EXPECT_TRUE(view->verticalScrollBar()->isVisible());
        picker.hidePopup();
    }
}

// A list wider than the box, opened by a box at the screen's right edge, stays on the screen.
TEST_F(ImagePickerTest, OpenedListWiderThanTheBoxStaysOnTheScreen)
{
    const QString wide = QStringLiteral("NZD Neuseländische Dollar, Neuseländische Dollar");
    m_picker.addImageItem(wide, 0);
    const QRect screen = m_picker.screen()->availableGeometry();
    // QRect::right() is left + width - 1, hence the + 1. On a screen 1920 wide starting at 0, the
    // 240 wide picker goes to 1680 and ends at the last column, 1919.
    m_picker.move(screen.right() + 1 - m_picker.width(), screen.top());
    showFocused();
    QTest::keyClick(&m_picker, Qt::Key_F4);
    QAbstractItemView *view = m_picker.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));

    // The viewport must hold the whole text in the picker's font and 36 px more, so a list kept on
    // the screen by cutting its rows short would fail.
    EXPECT_LE(32 + m_picker.fontMetrics().horizontalAdvance(wide) + 4, view->viewport()->width());
    EXPECT_TRUE(screen.contains(view->window()->frameGeometry()))
        << view->window()->frameGeometry().x() << " " << view->window()->frameGeometry().width();
    m_picker.hidePopup();
}

TEST_F(ImagePickerTest, ClosedBoxHighlightsTextOnlyWhileFocused)
{
    m_picker.setCurrentIndex(1);
    const QColor highlight = m_picker.palette().color(QPalette::Highlight);
    // Half the height crosses the image away from its transparent corner pixel, so all its columns
    // count.
    const int y = m_picker.height() / 2;

    showFocused();
    // The window stays active and only the widget loses its focus, which singles out focus as the
    // cause of the highlight.
    m_picker.clearFocus();
    ASSERT_FALSE(m_picker.hasFocus());
    expectHighlightBesideImage(m_picker.grab().toImage(), y, highlight, false);

    m_picker.setFocus();
    expectHighlightBesideImage(m_picker.grab().toImage(), y, highlight, true);

    // The box still has the focus here, yet without an item it draws neither image nor highlight.
    m_picker.setCurrentIndex(-1);
    const QImage empty = m_picker.grab().toImage();
    EXPECT_TRUE(columnsOf(empty, y, ImageColour).empty());
    EXPECT_TRUE(columnsOf(empty, y, highlight).empty());
}

TEST_F(ImagePickerTest, OpenedListHighlightsCurrentRowBesideImage)
{
    m_picker.setCurrentIndex(1);
    showFocused();
    openPopup();
    QAbstractItemView *view = m_picker.view();
    const QColor highlight = m_picker.palette().color(QPalette::Highlight);
    // Grabbing the viewport gives an image in the same coordinates as visualRect, so row centres
    // can be used as they are.
    const QImage rows = view->viewport()->grab().toImage();
    for (int row = 0; row < m_picker.count(); ++row) {
        const int y = view->visualRect(view->model()->index(row, 0)).center().y();
        expectHighlightBesideImage(rows, y, highlight, row == 1);
    }
    m_picker.hidePopup();
}

TEST_F(ImagePickerTest, AccessibleValueIsSelectedText)
{
    m_picker.setCurrentIndex(2);
    // Qt keeps ownership of the interface in its cache, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&m_picker);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), "GBP Britische Pfund");
}

// A file is read when its image is first needed, not when it is added; then prepared like any.
TEST(ImageListTest, ReadsAFileWhenItsImageIsFirstNeeded)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("coin.png");
    ImageList images;
    // The file does not exist yet, but the entry still gets its index and is counted.
    EXPECT_EQ(images.addFile(file), 0);
    QImage written(48, 48, QImage::Format_ARGB32);
    written.fill(Qt::transparent);
    for (int y = 12; y < 36; ++y)
        for (int x = 12; x < 36; ++x)
            written.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(written.save(file, "PNG")); // only now does the file exist
    EXPECT_EQ(images.count(), 1);
    const QImage read = images.pixmap(0).toImage();
    EXPECT_EQ(read.size(), QSize(24, 24));
    // Halved to 24x24, the blue square from 12 to 35 covers 6 to 17, so (12, 12) lies well inside
    // it.
    EXPECT_EQ(read.pixelColor(12, 12), QColor(Qt::blue));
    QFile::remove(file);
    EXPECT_EQ(images.pixmap(0).size(), QSize(24, 24)); // read once, kept
}

TEST(ImageListTest, StoresImagesAt24x24AndDrawsTransparently)
{
    QTemporaryDir folder;
    ImageList images;
    QImage opaque(48, 48, QImage::Format_RGB32);
    opaque.fill(Qt::red); // the bottom-left colour becomes transparent
    for (int y = 12; y < 36; ++y)
        for (int x = 12; x < 36; ++x)
            opaque.setPixelColor(x, y, Qt::blue);
    EXPECT_EQ(
        images.addFile(savedImage(folder, QStringLiteral("solid.png"), solidImage(ImageColour))),
        0);
    EXPECT_EQ(images.addFile(savedImage(folder, QStringLiteral("opaque.png"), opaque)), 1);
    EXPECT_EQ(images.count(), 2);
    EXPECT_EQ(images.pixmap(1).size(), QSize(24, 24));
    // Valid indexes are 0 and 1; one past the end gives a null pixmap.
    EXPECT_TRUE(images.pixmap(2).isNull());

    QImage canvas(30, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        images.draw(painter, QPoint(3, 3), 1);
        images.draw(painter, QPoint(0, 0), 5);
    }
    // Drawn at (3, 3), canvas pixel (4, 4) is image pixel (1, 1), from the red border that became
    // transparent, so the white shows through.
    EXPECT_EQ(canvas.pixelColor(4, 4), QColor(Qt::white));
    // Image pixel (12, 12), inside the blue square.
    EXPECT_EQ(canvas.pixelColor(15, 15), QColor(Qt::blue));
    // Index 5 does not exist, so drawing it at (0, 0) left the canvas as it was.
    EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::white));
}
