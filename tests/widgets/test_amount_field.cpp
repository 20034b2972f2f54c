#include "amount_field_fixture.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "widgets/spin_button.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>
#include <new>

using orvin::AmountField;

namespace {

using AmountFieldTest = AmountFieldFixture;

long double readAmountOf(const char *enUs)
{
    return orvin::readAmount(enUs, {".", ","});
}

TEST_F(AmountFieldTest, StartsAtOneWithTwoDecimals)
{
    EXPECT_EQ(field->text(), localAmount("1.00"));
    EXPECT_EQ(field->value(), 1.0L);
    EXPECT_EQ(field->reportedValue(), 1.0L);
}

// Building the field sends it events (its spin button is added as a child). They must find every
// member set, whatever the memory held before: stale "text changed, not settled" state once made
// the field settle into an unbuilt undo text and crash now and then.
TEST(AmountFieldConstruction, StartsCleanInMemoryThatHeldOtherData)
{
    // One byte set in every eight, the bytes around it zero, at each of the eight offsets: a flag
    // set with the counters beside it zero, wherever the members lie.
    for (int flagOffset = 0; flagOffset < 8; ++flagOffset) {
        SCOPED_TRACE(flagOffset);
        alignas(AmountField) unsigned char storage[sizeof(AmountField)];
        for (std::size_t i = 0; i < sizeof storage; ++i)
            storage[i] = i % 8 == std::size_t(flagOffset) ? 1 : 0;
        auto *field = new (storage) AmountField;
        EXPECT_EQ(field->text(), localAmount("1.00"));
        EXPECT_EQ(field->reportedValue(), 1.0L);
        field->undo(); // nothing to undo yet
        EXPECT_EQ(field->text(), localAmount("1.00"));
        field->~AmountField();
    }
}

TEST_F(AmountFieldTest, TypingIsNormalizedAtOnce)
{
    struct Case
    {
        long double start;
        int caret;         // -1 selects all
        const char *typed; // en_US notation, typed in the running locale
        const char *shown;
        int changes;
    };
    const Case cases[] = {
        {1, -1, "1.234", "1.23", 2},      // 1.00, 1.20, 1.23: the third decimal is rounded away
        {1.23L, 4, "9", "1.24", 1},       // 1.239 rounds up
        {1.23L, 4, "4", "1.23", 0},       // 1.234 rounds to the shown value: no event
        {5, 0, "-", "0.00", 1},           // negative becomes the lower bound
        {5, -1, "12345", "12,345.00", 5}, // one event per digit
        {5, 0, "+", "5.00", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        start(c.start, c.caret);
        QSignalSpy changes(field, &AmountField::changed);
        QTest::keyClicks(field, localAmount(c.typed));
        EXPECT_EQ(field->text(), localAmount(c.shown));
        EXPECT_EQ(changes.count(), c.changes);
        EXPECT_EQ(field->reportedValue(), field->value());
    }
}

TEST_F(AmountFieldTest, DeletingEverythingShowsZero)
{
    start(5, -1);
    QSignalSpy changes(field, &AmountField::changed);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), localAmount("0.00"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(field->reportedValue(), 0.0L);
}

TEST_F(AmountFieldTest, CaretFollowsItsDigitWhenGroupingChanges)
{
    start(123, 3);
    QTest::keyClick(field, Qt::Key_4);
    EXPECT_EQ(field->text(), localAmount("1,234.00"));
    EXPECT_EQ(field->cursorPosition(), 5); // behind the typed 4

    QTest::keyClick(field, Qt::Key_Backspace); // 123.00 again: separator gone, caret kept left
    EXPECT_EQ(field->text(), localAmount("123.00"));
    EXPECT_EQ(field->cursorPosition(), 3);
}

TEST_F(AmountFieldTest, DeletingAThousandsSeparatorRaisesNothing)
{
    start(1234, 2);
    QSignalSpy changes(field, &AmountField::changed);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), localAmount("1,234.00"));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(AmountFieldTest, WritingTheShownTextChangesNothing)
{
    QSignalSpy changes(field, &AmountField::changed);
    QSignalSpy texts(field, &QLineEdit::textChanged);
    field->setValue(1.004L);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(texts.count(), 0);

    field->setValue(-3); // below the bound: 0.00
    EXPECT_EQ(field->text(), localAmount("0.00"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(field->reportedValue(), 0.0L);
}

TEST_F(AmountFieldTest, ChangedIsRaisedInsideSetValueBeforeReportedValueIsRenewed)
{
    long double reportedDuringHandler = -1;
    QObject::connect(field, &AmountField::changed, field,
                     [&] { reportedDuringHandler = field->reportedValue(); });
    field->setValue(2.5L);
    EXPECT_EQ(reportedDuringHandler, 1.0L);
    EXPECT_EQ(field->reportedValue(), 2.5L);
}

// A slot whose handling failed rejects the change: the field keeps its reported value, so the
// same value shown again is reported again.
TEST_F(AmountFieldTest, ARejectedChangeIsReportedAgain)
{
    bool rejecting = true;
    QObject::connect(field, &AmountField::changed, field, [&] {
        if (rejecting)
            field->rejectChange();
    });
    QSignalSpy changes(field, &AmountField::changed);
    const auto typeFiveOverAll = [this] {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_5);
    };

    typeFiveOverAll();
    EXPECT_EQ(field->text(), localAmount("5.00"));
    EXPECT_EQ(field->reportedValue(), 1.0L);
    typeFiveOverAll();
    EXPECT_EQ(changes.count(), 2);

    rejecting = false;
    typeFiveOverAll();
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(field->reportedValue(), 5.0L);
    typeFiveOverAll(); // taken now: the same value raises nothing
    EXPECT_EQ(changes.count(), 3);
}

// A rejected change ends the edit that raised it, as an error ends the handling of an event: the
// rest of a composed text and of a wheel turn is dropped, not kept for later.
TEST_F(AmountFieldTest, ARejectedChangeEndsTheEditThatRaisedIt)
{
    bool rejecting = true;
    QObject::connect(field, &AmountField::changed, field, [&] {
        if (rejecting)
            field->rejectChange();
    });

    start(5, 0);
    QSignalSpy changes(field, &AmountField::changed);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12"));
    QApplication::sendEvent(field, &commit);
    EXPECT_EQ(field->text(), localAmount("15.00"));
    EXPECT_EQ(changes.count(), 1);

    start(1, 0);
    changes.clear();
    const auto turnWheel = [this](int notches) {
        const QPoint at(20, 10);
        QWheelEvent event(at, field->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &event);
    };
    turnWheel(3);
    EXPECT_EQ(field->text(), localAmount("2.00"));
    EXPECT_EQ(changes.count(), 1);
    rejecting = false;
    turnWheel(1);
    EXPECT_EQ(field->text(), localAmount("3.00"));
}

// edited() is the user's alone: the program's writes raise changed() only, so a slot that writes
// the other field of a pair does not run again from there.
TEST_F(AmountFieldTest, EditedIsRaisedForTheUsersChangesOnly)
{
    QSignalSpy changes(field, &AmountField::changed);
    QSignalSpy edits(field, &AmountField::edited);
    field->setValue(7);
    static_cast<QLineEdit *>(field)->setText(localAmount("8"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(edits.count(), 0);

    field->selectAll();
    QTest::keyClick(field, Qt::Key_5);  // typed
    field->undo();                      // 8.00 again
    QTest::keyClick(field, Qt::Key_Up); // stepped
    EXPECT_EQ(field->text(), localAmount("9.00"));
    EXPECT_EQ(edits.count(), 3);
    EXPECT_EQ(changes.count(), 5);
}

// A slot of edited() that rejects the edit keeps the reported value, as one of changed() does.
TEST_F(AmountFieldTest, ARejectedEditIsReportedAgain)
{
    QObject::connect(field, &AmountField::edited, field, [this] { field->rejectChange(); });
    QSignalSpy edits(field, &AmountField::edited);
    for (int i = 0; i < 2; ++i) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_5);
    }
    EXPECT_EQ(edits.count(), 2);
    EXPECT_EQ(field->reportedValue(), 1.0L);
}

TEST_F(AmountFieldTest, TextSetFromOutsideIsNormalized)
{
    QSignalSpy changes(field, &AmountField::changed);
    static_cast<QLineEdit *>(field)->setText(localAmount("7.5"));
    EXPECT_EQ(field->text(), localAmount("7.50"));
    EXPECT_EQ(changes.count(), 1);
}

// The caret stays where the paste put it, moved by the separators that grouping adds or removes.
TEST_F(AmountFieldTest, PasteGoesInLikeTypingAndIsNormalized)
{
    // Swiss text groups with either apostrophe, whichever one Qt shows; no other locale reads it.
    const bool swiss = test_locale::Names[test_locale::runningLocaleIndex()] == "de_CH.UTF-8";
    const QString swissShown = swiss ? localAmount("1,234.50") : localAmount("0.00");
    // In de_DE the "." goes as a thousands separator and takes the caret one place left with it.
    const int swissCaret = test_locale::perLocale(std::array{4, 3, 4, 7});
    const struct
    {
        QString clipboard;
        QString shown;
        int caret;
    } cases[] = {
        {localAmount("1,234.5"), localAmount("1,234.50"), 7},
        {"abc", localAmount("0.00"), 3},
        {"1E400", "1E400", 5}, // beyond double, still held and shown
        {QStringLiteral("1\u2019234.5"), swissShown, swissCaret},
        {"1'234.5", swissShown, swissCaret},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        start(1, -1);
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(field->cursorPosition(), c.caret);
    }
}

TEST_F(AmountFieldTest, CutAndDeleteNormalize)
{
    start(1234.5L, -1);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), localAmount("1,234.50"));
    EXPECT_EQ(field->text(), localAmount("0.00"));

    start(25, 0);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), localAmount("5.00"));
}

TEST_F(AmountFieldTest, StepsByKeyAndWheel)
{
    struct Case
    {
        long double start;
        int direction;
        const char *shown;
        int changes;
    };
    const Case cases[] = {
        {1.5L, 1, "2.50", 1},
        {0.5L, -1, "0.00", 1},
        {0, -1, "0.00", 0},
        {999.5L, 1, "1,000.50", 1},
    };
    for (const bool wheel : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.shown << (wheel ? " by wheel" : " by key"));
            start(c.start, 0);
            QSignalSpy changes(field, &AmountField::changed);
            if (wheel) {
                const QPoint at(20, 10);
                QWheelEvent event(at, field->mapToGlobal(at), QPoint(),
                                  QPoint(0, 120 * c.direction), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(field, &event);
            } else {
                QTest::keyClick(field, c.direction > 0 ? Qt::Key_Up : Qt::Key_Down);
            }
            EXPECT_EQ(field->text(), localAmount(c.shown));
            EXPECT_EQ(changes.count(), c.changes);
        }
    }
}

TEST_F(AmountFieldTest, WheelLeavesAnUnfocusedFieldAlone)
{
    other->setFocus(Qt::OtherFocusReason);
    const QPoint at(20, 10);
    QWheelEvent event(at, field->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(field, &event);
    EXPECT_EQ(field->text(), localAmount("1.00"));
}

TEST_F(AmountFieldTest, KeyFilterDropsOtherCharacters)
{
    const struct
    {
        long double start;
        int caret;
        QString typed;
        QString shown;
    } cases[] = {
        {1, 1, "a", localAmount("1.00")},
        {1, 1, " ", localAmount("1.00")},
        {1, 1, "#", localAmount("1.00")},
        {1, 1, "e", localAmount("0.00")}, // accepted: "1e.00" cannot be read
        {1, 1, "E", localAmount("0.00")},
        {1e20L, 1, "e", "1E20"}, // only one E
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        start(c.start, c.caret);
        QTest::keyClicks(field, c.typed);
        EXPECT_EQ(field->text(), c.shown);
    }
}

TEST_F(AmountFieldTest, DecimalSeparatorKeyJumpsBehindTheSeparator)
{
    // Per locale, whether "," and "." act as the decimal-separator key: the separator itself, and
    // "." in its place unless "." is the thousands separator. Any other character is dropped.
    const std::array<std::pair<bool, bool>, 4> commaAndPeriodJump = {
        {{false, true}, {true, false}, {true, true}, {false, true}}};
    const auto [commaJumps, periodJumps] = test_locale::perLocale(commaAndPeriodJump);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool jumps;
    } cases[] = {
        {Qt::Key_Comma, Qt::NoModifier, commaJumps},
        {Qt::Key_Period, Qt::NoModifier, periodJumps},
        {Qt::Key_Period, Qt::KeypadModifier, true}, // the keypad's key always types the separator
        {Qt::Key_Comma, Qt::KeypadModifier, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers);
        start(1234.5L, -1);
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_EQ(field->text(), localAmount("1,234.50"));
        EXPECT_EQ(field->hasSelectedText(), !c.jumps);
        if (c.jumps) {
            EXPECT_EQ(field->cursorPosition(), 6);
        }
    }
}

// Dead keys, compose and input methods deliver composed text as an input-method commit, never as
// a key press: it must pass the same filter, character by character.
TEST_F(AmountFieldTest, InputMethodCommitsPassTheKeyFilter)
{
    const struct
    {
        const char *committed;
        int caret;
        const char *shown; // en_US notation
        int changes;
    } cases[] = {
        {"^2", 4, "5.00", 0},     // dead circumflex then 2: the 2 goes in and is rounded away
        {"\u00B4", 4, "5.00", 0}, // dead acute then space
        {"\u00B2", 0, "5.00", 0}, // superscript two is no digit
        {"\u00E9", 0, "5.00", 0}, {"5", 0, "55.00", 1},
        {"1^2", 0, "125.00", 2}, // each allowed character typed as a key would type it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.committed);
        start(5, c.caret);
        QSignalSpy changes(field, &AmountField::changed);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(c.committed));
        QApplication::sendEvent(field, &commit);
        EXPECT_EQ(field->text(), localAmount(c.shown));
        EXPECT_EQ(field->value(), readAmountOf(c.shown));
        EXPECT_EQ(changes.count(), c.changes);
    }
}

TEST_F(AmountFieldTest, AnInputMethodDecimalSeparatorJumpsLikeTheKey)
{
    start(1234.5L, 0);
    QInputMethodEvent commit;
    commit.setCommitString(localAmount("."));
    QApplication::sendEvent(field, &commit);
    EXPECT_EQ(field->text(), localAmount("1,234.50"));
    EXPECT_EQ(field->cursorPosition(), 6);
}

// A line edit shows a text set from outside from its first character; only the user's own
// typing places the caret elsewhere. Otherwise a wide amount would show only its last digits.
TEST_F(AmountFieldTest, AWriteByTheProgramShowsFromTheFirstDigit)
{
    other->setFocus(Qt::OtherFocusReason);
    field->setValue(1234567890123.0L);
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
    field->grab(); // lays the text out as painting does
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 5);

    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_4); // typed before the decimal separator: 12,345,678,901,234.00
    EXPECT_EQ(field->text(), localAmount("12,345,678,901,234.00"));
    EXPECT_EQ(field->cursorPosition(), field->text().size() - 3);
}

TEST_F(AmountFieldTest, EnterAndEscapeDoNothing)
{
    QDialog dialog;
    auto *dialogField = new AmountField(&dialog);
    auto *button = new QPushButton("OK", &dialog);
    button->setDefault(true);
    button->move(0, 40);
    QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialogField->setFocus();

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(dialogField, key);
        EXPECT_TRUE(dialog.isVisible()) << key;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << key;
        EXPECT_EQ(dialogField->text(), localAmount("1.00"));
    }
}

TEST_F(AmountFieldTest, TabSelectsAllAndClickPlacesTheCaret)
{
    start(1234.5L, 0);
    other->setFocus(Qt::OtherFocusReason);
    QSignalSpy entered(field, &AmountField::entered);

    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), field->text());
    EXPECT_EQ(entered.count(), 1);

    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_EQ(entered.count(), 2);
}

// Only the window's first activation selects the amount. A user who comes back to the window
// (Alt+Tab) and types goes on where they left the caret or the selection.
TEST_F(AmountFieldTest, ALaterWindowActivationKeepsTheCaretAndTheSelection)
{
    const struct
    {
        const char *name;
        int selectionStart;
        int selectionLength; // 0: the caret alone
        const char *typingSevenGives;
    } cases[] = {
        {"caret", 2, 0, "17,234.50"},
        {"selection", 2, 3, "17.50"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.name);
        start(1234.5L, example.selectionStart);
        if (example.selectionLength > 0)
            field->setSelection(example.selectionStart, example.selectionLength);
        const QString selected = field->selectedText();

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(field->hasFocus());

        EXPECT_EQ(field->selectedText(), selected);
        QTest::keyClick(field, Qt::Key_7);
        EXPECT_EQ(field->text(), localAmount(example.typingSevenGives));
    }
}

TEST_F(AmountFieldTest, UndoSwapsWithTheTextBeforeTheLastEdit)
{
    start(1.23L, -1);
    QTest::keyClick(field, Qt::Key_5);
    ASSERT_EQ(field->text(), localAmount("5.00"));

    QSignalSpy changes(field, &AmountField::changed);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), localAmount("1.23"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(field->reportedValue(), 1.23L);
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), localAmount("5.00"));

    field->setValue(8); // a write by the program cannot be undone
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), localAmount("8.00"));
}

TEST_F(AmountFieldTest, ContextMenuUndoesToo)
{
    start(2, -1);
    QTest::keyClick(field, Qt::Key_7);
    ASSERT_EQ(field->text(), localAmount("7.00"));

    bool triggered = false;
    QTimer::singleShot(0, field, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions()) {
            if (action->text() == "&Rückgängig" && action->isEnabled()) {
                action->trigger();
                triggered = true;
            }
        }
        menu->close();
    });
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    EXPECT_TRUE(triggered);
    EXPECT_EQ(field->text(), localAmount("2.00"));
}

TEST_F(AmountFieldTest, AccessibleValueIsTheShownText)
{
    field->setValue(1234.5L);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Value), localAmount("1,234.50"));
    ASSERT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
              localAmount("1,234.50"));
}

} // namespace
