#include "widgets/amount_field.h"

#include "platform/user_number_format.h"
#include "widgets/spin_button.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace orvin {

namespace {

constexpr long double Increment = 1;
constexpr int WheelNotch = 120;

// Marks the field as busy with an edit whose text changes it settles itself.
class EditScope
{
public:
    explicit EditScope(int &depth) : m_depth(depth) { ++m_depth; }
    ~EditScope() { --m_depth; }
    EditScope(const EditScope &) = delete;
    EditScope &operator=(const EditScope &) = delete;

private:
    int &m_depth;
};

} // namespace

AmountField::AmountField(QWidget *parent) : QLineEdit(parent), m_separators(userNumberSeparators())
{
    // Made here, not in the initialiser list: adding the child sends this field an event, and
    // event() must find every member initialised.
    m_spinButton = new SpinButton(this);
    setText(amountText(InitialValue));
    home(false);
    connect(this, &QLineEdit::textChanged, this, &AmountField::noteTextChange);
    connect(m_spinButton, &SpinButton::stepped, this, [this](int direction) {
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        step(direction);
    });
    placeSpinButton();
}

long double AmountField::value() const
{
    return readAmount(text().toStdString(), m_separators);
}

void AmountField::setValue(long double value)
{
    const EditScope scope(m_editDepth);
    const QString before = text();
    if (replaceText(amountText(value)))
        settleTextChange(before, Origin::Program);
}

void AmountField::rejectChange()
{
    m_changeRejected = true;
}

bool AmountField::step(int direction)
{
    const EditScope scope(m_editDepth);
    m_normalizing = true;
    const QString before = text();
    replaceText(amountText(value() + direction * Increment));
    m_normalizing = false;
    if (text().compare(before, Qt::CaseInsensitive) == 0)
        return true;
    m_canUndo = false;
    return applyTextChange(Origin::User);
}

void AmountField::undo()
{
    if (!m_canUndo)
        return;
    const EditScope scope(m_editDepth);
    const QString before = text();
    replaceText(m_undoText);
    settleTextChange(before, Origin::User);
}

QString AmountField::amountText(long double value) const
{
    return QString::fromStdString(formatAmount(value, m_separators));
}

bool AmountField::replaceText(const QString &text)
{
    if (text == this->text())
        return false;
    setText(text);
    return true;
}

void AmountField::noteTextChange()
{
    if (m_normalizing)
        return;
    m_textDirty = true;
    // A text set from outside any event or operation of the field is settled at once.
    if (m_editDepth == 0)
        settleTextChange(QString(), Origin::Program);
}

// Every edit, whatever its source, ends here once the edit itself is complete; a user edit can be
// undone, a write by the program cannot (as with QLineEdit's own setText()). False when the change
// it raised was rejected.
bool AmountField::settleTextChange(const QString &before, Origin origin)
{
    if (!m_textDirty)
        return true;
    m_textDirty = false;
    m_canUndo = origin == Origin::User;
    m_undoText = before;
    return applyTextChange(origin);
}

// The user's caret stays behind the same digit; a text the program wrote shows from its first
// character, as a line edit shows a text set from outside, so no leading digit hides.
bool AmountField::applyTextChange(Origin origin)
{
    m_normalizing = true;
    const int caret = origin == Origin::User ? cursorPosition() : 0;
    const QString typed = text();
    replaceText(amountText(value()));
    m_normalizing = false;
    setCursorPosition(std::min(caret, int(text().size())));

    const QString shownText = text();
    const long double shown = value();
    const bool changedValue = shown != m_reportedValue;
    // Only after a rejected change can a user's edit come back to the reported value: edited()'s
    // slot last heard of the rejected one, so it hears of this one too.
    const bool untold = origin == Origin::User && shown != m_toldValue;
    if (!changedValue && !untold)
        return true;
    if (changedValue && origin == Origin::User) {
        // Keep the caret behind the same digit when grouping added or removed a separator.
        const int shift = int(thousandsSeparatorCount(text().toStdString(), m_separators)) -
                          int(thousandsSeparatorCount(typed.toStdString(), m_separators));
        setCursorPosition(std::clamp(cursorPosition() + shift, 0, int(text().size())));
    }
    m_changeRejected = false;
    if (changedValue)
        emit changed();
    if (origin == Origin::User && !m_changeRejected)
        emit edited();
    m_toldValue = shown;
    if (std::exchange(m_changeRejected, false))
        return false;
    m_reportedValue = text() == shownText ? shown : value(); // a slot may have written the field
    m_toldValue = m_reportedValue;
    return true;
}

bool AmountField::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        isSwallowedKey(static_cast<QKeyEvent *>(event))) {
        event->accept(); // keeps Enter and Escape from window shortcuts; keyPressEvent drops them
        return true;
    }
    const QString before = text();
    bool handled;
    {
        const EditScope scope(m_editDepth);
        handled = QLineEdit::event(event);
    }
    // Events nested in an edit (input method queries, say) leave settling to the edit itself.
    if (m_editDepth == 0)
        settleTextChange(before, Origin::User);
    return handled;
}

bool AmountField::isSwallowedKey(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool AmountField::isKeypadDecimalKey(const QKeyEvent *event)
{
    return event->modifiers() & Qt::KeypadModifier &&
           (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
}

bool AmountField::typesDecimalSeparator(const QString &typed) const
{
    return typed == QString::fromStdString(m_separators.decimal) ||
           (typed == QLatin1String(".") && m_separators.thousands != ".");
}

bool AmountField::isAcceptedCharacter(const QString &typed) const
{
    if (typed.size() != 1)
        return false;
    const QChar c = typed.front();
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
        return true;
    return (c == u'e' || c == u'E') && !text().contains(u'E', Qt::CaseInsensitive);
}

// A normalized text always holds the separator, so the key then only jumps behind it.
void AmountField::typeDecimalSeparator()
{
    const QString decimal = QString::fromStdString(m_separators.decimal);
    const int at = text().indexOf(decimal);
    if (at < 0)
        insert(decimal);
    else
        setCursorPosition(at + int(decimal.size()));
}

void AmountField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return;
    }
    if (event->matches(QKeySequence::Redo))
        return;
    switch (event->key()) {
    case Qt::Key_Up:
        step(1);
        return;
    case Qt::Key_Down:
        step(-1);
        return;
    default:
        break;
    }
    if (isSwallowedKey(event))
        return; // accepted, so no default button or dialog sees it
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!character)
        QLineEdit::keyPressEvent(event);
    else if (isKeypadDecimalKey(event))
        typeDecimalSeparator();
    else
        typeCharacter(typed);
}

// The key filter: a character goes in, jumps behind the decimal separator, or is dropped.
void AmountField::typeCharacter(const QString &typed)
{
    if (typesDecimalSeparator(typed))
        typeDecimalSeparator();
    else if (isAcceptedCharacter(typed))
        insert(typed);
    else
        QApplication::beep();
}

// Dead keys, compose sequences and input methods deliver text here instead of as key presses; it
// passes the key filter one character at a time, each settled as if typed. A composition still
// under way is shown by the line edit without becoming part of the text.
void AmountField::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() && event->replacementLength() == 0) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    for (const char32_t codePoint : committed.toUcs4()) {
        const QString before = text();
        typeCharacter(QString::fromUcs4(&codePoint, 1));
        if (!settleTextChange(before, Origin::User))
            return;
    }
}

void AmountField::wheelEvent(QWheelEvent *event)
{
    // Like the keys, the wheel steps only the field being edited, which is the conversion's source.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    m_wheelDelta += event->angleDelta().y();
    while (std::abs(m_wheelDelta) >= WheelNotch) {
        const int direction = m_wheelDelta > 0 ? 1 : -1;
        m_wheelDelta -= direction * WheelNotch;
        if (!step(direction)) {
            m_wheelDelta = 0; // the rest of the turn goes with the rejected step
            return;
        }
    }
}

void AmountField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event); // selects all on Tab, keeps the click's caret
    // The first focus, given by the window as it opens, counts as keyboard entry: typing replaces
    // the amount. Later window activations keep the selection the field had.
    if (!m_focusedBefore && event->reason() == Qt::ActiveWindowFocusReason)
        selectAll();
    m_focusedBefore = true;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit entered();
}

void AmountField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        setValue(value());
}

void AmountField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(tr("&Rückgängig"), this, &AmountField::undo)->setEnabled(m_canUndo);
    menu.addSeparator();
    menu.addAction(tr("&Ausschneiden"), this, &QLineEdit::cut)->setEnabled(hasSelectedText());
    menu.addAction(tr("&Kopieren"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
    menu.addAction(tr("&Einfügen"), this, &QLineEdit::paste)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu.addAction(tr("&Löschen"), this, &QLineEdit::del)->setEnabled(hasSelectedText());
    menu.addSeparator();
    menu.addAction(tr("Alles &markieren"), this, &QLineEdit::selectAll)
        ->setEnabled(!text().isEmpty() && selectedText() != text());
    menu.exec(event->globalPos());
}

void AmountField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeSpinButton();
}

// The square button sits inside the border at the right end; the text ends before it.
void AmountField::placeSpinButton()
{
    const int side = std::max(height() - 3, 0);
    m_spinButton->setGeometry(width() - 1 - side, 1, side, side);
    setTextMargins(0, 0, side, 0);
}

void AmountField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        const long double shown = value();
        m_separators = userNumberSeparators();
        setValue(shown);
    }
}

} // namespace orvin
