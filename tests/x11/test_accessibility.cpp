// What a keyboard user and a screen reader meet, on a real X server with Qt's AT-SPI bridge on:
// the Tab chain, activation by keys, the accessible names, roles and actions, and the events that
// carry the converted amount to the screen reader.
#include "forms/about_dialog.h"
#include "forms/main_window.h"
#include "local_amount.h"
#include "modal_box_catcher.h"
#include "modal_watch.h"
#include "shown_report.h"
#include "url_capture.h"
#include "widgets/amount_field.h"
#include "widgets/image_picker.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The accessibility events sent while it lives, with their object's name and role, and an
// announcement's message.
class EventRecorder
{
public:
    // Holds copies of what the handler saw, because the event is only valid during the call and an
    // object's name may change before the test looks.
    struct Event
    {
        QString object;
        QAccessible::Event type;
        QString name;
        QAccessible::Role role;
        QString message;
    };

    // Qt takes a plain function pointer here, with no room for an instance, so record() and the
    // list behind it are static. Only one recorder can therefore be in use at a time.
    EventRecorder() { QAccessible::installUpdateHandler(&record); }
    ~EventRecorder()
    {
        QAccessible::installUpdateHandler(nullptr);
        // The list outlives the recorder, so it is emptied here for the next one to start from
        // nothing.
        events().clear();
    }

    // What the screen reader was told: from Qt 6.8 the main window's announcements, before it
    // what appeared as a notification, as screen readers read it out.
    static QStringList told()
    {
        // Filters the whole recording on every call, so the result grows over a test and repeats
        // what an earlier call returned.
        QStringList told;
        for (const Event &event : events()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (event.type == QAccessible::Announcement && event.object == "Form2")
                told << event.message;
#else
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                told << event.name;
#endif
        }
        return told;
    }

private:
    static QList<Event> &events()
    {
        // Created on first use and shared by the handler and told().
        static QList<Event> recorded;
        return recorded;
    }
    static void record(QAccessibleEvent *event)
    {
        // Can be null, in which case the entry gets an empty name and NoRole below instead of a
        // crash.
        QAccessibleInterface *accessible = event->accessibleInterface();
        QString message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The type decides whether the cast is valid: only an announcement event carries a
        // message. The class exists from Qt 6.8 on, hence the version check.
        if (event->type() == QAccessible::Announcement)
            message = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
        events().append({event->object() ? event->object()->objectName() : QString(), event->type(),
                         accessible ? accessible->text(QAccessible::Name) : QString(),
                         accessible ? accessible->role() : QAccessible::NoRole, message});
    }
};

// Shows a main window with two known rates and an about window attached, both fresh for each test.
// Tests send keys or accessible actions to the controls and then compare focus, texts, names and
// captured addresses. Controls are found by object name, so renaming one in the forms breaks the
// lookups here.
class AccessibilityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QAccessible::isActive(); // makes the bridge, which turns on once it reaches the bus
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the bridge.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
            << "the AT-SPI bridge did not come on";
        // One euro is 1.25 US dollars or 0.68 pounds; the amounts expected below follow from these
        // two rates.
        form = windowShowing(reportOfRates("USD=1.25\r\nGBP=0.68\r\n"), HomePage.toStdString());
        about = std::make_unique<orvin::AboutDialog>(HomePage, form.get());
        form->setAboutDialog(about.get());
        form->show();
        form->activateWindow();
        // Focus belongs to the active window, so focused() would be empty or wrong before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ed1 = form->findChild<orvin::AmountField *>("ed1");
        ed2 = form->findChild<orvin::AmountField *>("ed2");
        cur2 = form->findChild<orvin::ImagePicker *>("cur2");
        ASSERT_TRUE(ed1 && ed2 && cur2);
    }

    // Does what opens the about window and closes it again; whether it was shown modally.
    bool opensAboutWindow(const std::function<void()> &action)
    {
        // The watch has to exist before the action runs, because a modal window may keep the
        // action from returning until something closes it. The callback notes what was shown and
        // rejects the about window, which lets the action finish.
        bool shown = false;
        const ModalWatch watch([&](QWidget *window) {
            // Being shown is not enough: the window must also be the application's active modal
            // widget.
            shown = window == about.get() && QApplication::activeModalWidget() == about.get();
            about->reject();
        });
        action();
        // Allows for an action that returns before the window appears.
        const bool opened = QTest::qWaitFor([&] { return shown; }, 2000);
        form->activateWindow(); // no window manager gives the focus back
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return opened;
    }

    // Empty when no widget has the focus, so a failed comparison shows that too.
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // Qt keeps the interface and owns it; callers must not delete it.
    static QAccessibleInterface *accessible(QObject *object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    static QString name(QObject *object) { return accessible(object)->text(QAccessible::Name); }

    // Where the banner leads; the about window is given the same address.
    const QString HomePage = QStringLiteral("http://127.0.0.1:1/");
    ModalBoxCatcher catcher;
    std::unique_ptr<orvin::MainWindow> form;
    // Declared after form so that it is destroyed first, while the window it was constructed with
    // still exists.
    std::unique_ptr<orvin::AboutDialog> about;
    orvin::AmountField *ed1 = nullptr, *ed2 = nullptr;
    orvin::ImagePicker *cur2 = nullptr;
};

// The typed digits must replace the starting amount rather than join it: 25 euros at 1.25 give
// 31.25.
TEST_F(AccessibilityTest, TypingAtStartReplacesTheFirstAmount)
{
    ASSERT_EQ(focused(), "ed1");
    QTest::keyClicks(ed1, QStringLiteral("25"));
    EXPECT_EQ(ed1->text(), localAmount("25.00"));
    EXPECT_EQ(ed2->text(), localAmount("31.25"));
}

TEST_F(AccessibilityTest, TabGoesThroughTheFieldsThenTheAboutButtonAndTheBannerAndRoundAgain)
{
    QStringList chain{focused()};
    // Six Tabs after the starting field give seven names, the last of which shows that the chain
    // closes. Each key goes to whichever widget holds the focus at that moment.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << focused();
    }
    EXPECT_EQ(chain, QStringList({"ed1", "ed2", "cur1", "cur2", "SpeedButton1", "Image4", "ed1"}));
}

TEST_F(AccessibilityTest, TheAboutButtonAndTheBannerDrawTheirFocus)
{
    auto *button = form->findChild<QWidget *>("SpeedButton1");
    auto *banner = form->findChild<QWidget *>("Image4");
    // Both pictures are taken while the first amount field has the focus, as the unfocused state
    // to compare with.
    const QImage buttonWithout = button->grab().toImage();
    const QImage bannerWithout = banner->grab().toImage();
    form->findChild<QWidget *>("cur2")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focused(), "SpeedButton1");
    EXPECT_NE(button->grab().toImage(), buttonWithout);
    QTest::keyClick(button, Qt::Key_Tab);
    ASSERT_EQ(focused(), "Image4");
    EXPECT_NE(banner->grab().toImage(), bannerWithout);
    // Back to the first picture once the focus has left, so the difference seen above came from
    // the focus alone.
    EXPECT_EQ(button->grab().toImage(), buttonWithout);
}

TEST_F(AccessibilityTest, EnterSpaceAndF1OpenTheAboutWindowAndTheBannerTheHomePage)
{
    auto *button = form->findChild<QToolButton *>("SpeedButton1");
    button->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        EXPECT_TRUE(opensAboutWindow([&] { QTest::keyClick(button, key); })) << key;
    ed2->setFocus(Qt::TabFocusReason);
    // F1 works from an amount field too, not just on the button that opens the window.
    EXPECT_TRUE(opensAboutWindow([&] { QTest::keyClick(ed2, Qt::Key_F1); }));

    UrlCapture capture;
    auto *banner = form->findChild<QWidget *>("Image4");
    banner->setFocus(Qt::TabFocusReason);
    QTest::keyClick(banner, Qt::Key_Return);
    QTest::keyClick(banner, Qt::Key_Space);
    QTest::keyClick(banner, Qt::Key_Enter, Qt::KeypadModifier);
    // A held key opens the page once, not once per repeat; with Ctrl it is no activation at all.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // keyClick cannot mark a press as a repeat, so the event is built with that flag set and sent
    // directly.
    QApplication::sendEvent(banner, &held);
    QTest::keyClick(banner, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(banner, Qt::Key_Tab); // moves on, opens nothing
    // Three openings, for Return, Space and the keypad's Enter; the repeat, Ctrl+Return and Tab
    // add none.
    EXPECT_EQ(capture.opened, QList<QUrl>(3, QUrl(HomePage)));
}

TEST_F(AccessibilityTest, TheAboutWindowsLinkIsReachedByTabAndOpensByEnterWithoutClosing)
{
    UrlCapture capture;
    about->open();
    about->activateWindow();
    // open() returns at once, so the test waits until the OK button has the focus before it sends
    // Tab from there.
    ASSERT_TRUE(QTest::qWaitFor([] { return focused() == "BitBtn1"; }, 2000))
        << focused().toStdString();
    auto *ok = about->findChild<QPushButton *>("BitBtn1");
    auto *link = about->findChild<QLabel *>("url_tessaro");
    QTest::keyClick(ok, Qt::Key_Tab);
    ASSERT_EQ(focused(), "url_tessaro");
    QTest::keyClick(link, Qt::Key_Return);
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(capture.opened, QList<QUrl>({QUrl(HomePage), QUrl(HomePage)}));
    // Enter on the link must not reach the dialog's OK button, which would close the window.
    EXPECT_TRUE(about->isVisible());

    QAccessibleInterface *linkAccessible = accessible(link);
    EXPECT_EQ(linkAccessible->role(), QAccessible::Link);
    EXPECT_EQ(linkAccessible->text(QAccessible::Name), HomePage);
    EXPECT_TRUE(linkAccessible->state().focusable);
    EXPECT_EQ(accessible(about->findChild<QLabel *>("Label8"))->text(QAccessible::Name),
              QStringLiteral("Diese Software wurde von der Tessaro Media GmbH entwickelt."));
    about->reject();
}

TEST_F(AccessibilityTest, ControlsAreNamedWithRolesAndActions)
{
    QAccessibleInterface *button = accessible(form->findChild<QToolButton *>("SpeedButton1"));
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Über Orvin Währungsrechner"));
    EXPECT_TRUE(button->state().focusable);
    // Tells the screen reader the same F1 that opens the about window by key.
    EXPECT_EQ(
        button->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList{QStringLiteral("F1")});

    UrlCapture capture;
    QAccessibleInterface *banner = accessible(form->findChild<QWidget *>("Image4"));
    EXPECT_EQ(banner->role(), QAccessible::Link);
    EXPECT_EQ(banner->text(QAccessible::Name), QStringLiteral("Werbebanner"));
    EXPECT_EQ(banner->text(QAccessible::Description), "Öffnet die Homepage " + HomePage);
    // Goes through the accessible action instead of a key or click, and must open the page exactly
    // once.
    banner->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(capture.opened, QList<QUrl>{QUrl(HomePage)});

    // On Linux Qt names a picker by its current item; its own name is its description.
    EXPECT_EQ(name(cur2), QStringLiteral("USD US-Dollar"));
    EXPECT_EQ(accessible(cur2)->text(QAccessible::Description),
              QStringLiteral("Währung des unteren Betrags"));
}

TEST_F(AccessibilityTest, AmountFieldsAreNamedByTheCurrencyOfTheirPicker)
{
    EXPECT_EQ(name(ed1), QStringLiteral("Betrag in Euro"));
    EXPECT_EQ(name(ed2), QStringLiteral("Betrag in US-Dollar"));
    cur2->setFocus(Qt::TabFocusReason);
    // Down moves the lower picker from dollars to pounds; only the field belonging to that picker
    // may change its name.
    QTest::keyClick(cur2, Qt::Key_Down);
    EXPECT_EQ(name(ed2), QStringLiteral("Betrag in Britische Pfund"));
    EXPECT_EQ(name(ed1), QStringLiteral("Betrag in Euro"));
}

TEST_F(AccessibilityTest, SpinButtonsStepTheirFieldThroughActions)
{
    QWidget *spin = nullptr;
    // Looks only at the direct children of ed2, so the other field's button cannot be found by
    // mistake, and goes by class name, which needs no header for the button.
    for (QObject *child : ed2->children())
        if (child->inherits("orvin::SpinButton"))
            spin = static_cast<QWidget *>(child);
    ASSERT_NE(spin, nullptr);
    QAccessibleInterface *spinAccessible = accessible(spin);
    EXPECT_EQ(spinAccessible->role(), QAccessible::SpinBox);
    EXPECT_EQ(spinAccessible->text(QAccessible::Name),
              QStringLiteral("Um 1 erhöhen oder verringern"));
    QAccessibleActionInterface *actions = spinAccessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList({QAccessibleActionInterface::increaseAction(),
                                                   QAccessibleActionInterface::decreaseAction()}));

    actions->doAction(QAccessibleActionInterface::increaseAction()); // 1.25 + 1, the source now
    EXPECT_EQ(ed2->text(), localAmount("2.25"));
    // The stepped field is now converted back: 2.25 dollars / 1.25 = 1.80 euros.
    EXPECT_EQ(ed1->text(), localAmount("1.80"));
    // The focus was in ed1; the action moves it to the stepped field.
    EXPECT_EQ(focused(), "ed2");
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(ed2->text(), localAmount("1.25"));
    // The value interface gives the number itself, so no local decimal sign is involved here.
    EXPECT_EQ(spinAccessible->valueInterface()->currentValue().toDouble(), 1.25);
}

TEST_F(AccessibilityTest, EachNewResultIsToldOnce)
{
    // Created after SetUp, so events from showing the window are not counted.
    EventRecorder recorder;
    // 2 euros * 1.25 = 2.50 dollars.
    const QString euro = "Ergibt " + localAmount("2.50") + " US-Dollar";
    QTest::keyClicks(ed1, QStringLiteral("2"));
    EXPECT_EQ(EventRecorder::told(), QStringList{euro});

    // A picked currency is told with the result, which Orca does not read from the picker.
    cur2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cur2, Qt::Key_Down);
    // Down and Up each give one message, 2 * 0.68 = 1.36 pounds and then 2.50 dollars again. With
    // the typed amount's message still in the list, three are expected.
    QTest::keyClick(cur2, Qt::Key_Up);
    EXPECT_EQ(EventRecorder::told(),
              QStringList(
                  {euro, "GBP Britische Pfund, Ergibt " + localAmount("1.36") + " Britische Pfund",
                   "USD US-Dollar, " + euro}));

    // This widget must take no space and no focus, so that it never shows or becomes a stop in the
    // Tab chain.
    auto *notice = form->findChild<QWidget *>("announcement");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->size().isEmpty()); // nothing to see
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
}

} // namespace
