/*
 * Checks how message texts are ended and how the modal boxes showing them look and close. Opening
 * a box blocks the caller until the box is closed, so each box test creates a NextBox first and
 * only then makes the call that opens the box. The watcher's timer fires inside the box's own
 * event loop, where the callback checks the box and sends the closing key. Once the call has
 * returned, seen() proves that the callback ran, since its checks would otherwise be skipped
 * unnoticed.
 */
#include "platform/error_handler.h"
#include "widgets/message_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Waits for the next modal message box, hands it to inspect (which must close it) and reports
// whether a box came at all.
class NextBox : public QObject
{
public:
    explicit NextBox(std::function<void(QMessageBox &)> inspect) : m_inspect(std::move(inspect))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The cast gives null for no modal widget or one of another class; the timer then
            // keeps polling.
            if (!box || !box->isVisible())
                return;
            // Stopped before inspecting: if the callback ran an event loop, another tick would
            // inspect the same box again.
            m_timer.stop();
            m_seen = true;
            m_inspect(*box);
        });
        m_timer.start(10);
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(QMessageBox &)> m_inspect;
    QTimer m_timer;
    bool m_seen = false;
};

using MessageBoxes = testing::Test;

// A period is added when the last character's code is greater than that of ".": "7" gets one,
// while ")", "'", "!" and "," sort before it and stay bare. An empty text stays empty.
TEST_F(MessageBoxes, PeriodIsAppendedAfterCharactersBeyondThePointInByteOrder)
{
    const struct
    {
        const char *text;
        const char *shown;
    } cases[] = {
        {"Gleitkommaüberlauf", "Gleitkommaüberlauf."},
        {"Listenindex überschreitet das Maximum (3)", "Listenindex überschreitet das Maximum (3)"},
        {"'x' ist kein gültiger Integerwert", "'x' ist kein gültiger Integerwert."},
        {"Datei 'x'", "Datei 'x'"},
        {"Es wurden keine Umrechnungskurse gefunden!",
         "Es wurden keine Umrechnungskurse gefunden!"},
        {"Ende.", "Ende."},
        {"a,", "a,"},
        {"a/", "a/."}, // "/" is the byte right after "."
        {"Code 7", "Code 7."},
        {"Maß", "Maß."}, // every non-ASCII character lies beyond "."
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(orvin::messageWithPeriod(QString::fromUtf8(c.text)).toStdString(), c.shown);
}

TEST_F(MessageBoxes, ErrorBoxShowsTheTextWithTitleStopIconAndOk)
{
    NextBox next([](QMessageBox &box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Orvin Währungsrechner"));
        EXPECT_EQ(box.text(), QStringLiteral("Gleitkommadivision durch Null."));
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_TRUE(QApplication::modalWindow() != nullptr);
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.standardButton(box.buttons().front()), QMessageBox::Ok);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // The thrown text ends in "l", beyond ".", so the box must show it with a period added.
    const bool completed =
        orvin::runGuarded([] { throw std::runtime_error("Gleitkommadivision durch Null"); });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(next.seen());
}

TEST_F(MessageBoxes, PlainMessageHasNoIconOneOkForEnterAndEscapeAndIsCentred)
{
    // A watcher serves one box only, so each key gets its own.
    for (const Qt::Key answer : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(answer);
        NextBox next([answer](QMessageBox &box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Orvin Währungsrechner"));
            EXPECT_EQ(box.text(), QStringLiteral("Es wurden keine Umrechnungskurse gefunden!"));
            EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
            ASSERT_EQ(box.buttons().size(), 1);
            EXPECT_EQ(box.buttons().front()->text(), QStringLiteral("OK"));
            const QPoint screenCentre = box.screen()->availableGeometry().center();
            // One pixel of tolerance covers the rounding of centres to whole pixels.
            EXPECT_LE((box.geometry().center() - screenCentre).manhattanLength(), 1);
            QTest::keyClick(&box, answer);
            EXPECT_FALSE(box.isVisible());
            if (box.isVisible())
                box.done(0); // keeps a failing case from hanging the run
        });
        orvin::showPlainMessage(QStringLiteral("Es wurden keine Umrechnungskurse gefunden!"));
        EXPECT_TRUE(next.seen());
    }
}

} // namespace
