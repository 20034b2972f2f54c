#pragma once

#include "core/amount_text.h"

#include <QLineEdit>

namespace orvin {

class SpinButton;

// A line edit with a spin button for an amount: always shows its value with two decimals and
// thousands grouping in the user's number format, normalizing while the user types. It raises
// changed() when the shown value differs from the one it last reported, and edited() besides when
// the user made that change, as QLineEdit has textChanged() and textEdited(). Lower bound 0,
// step 1.
class AmountField : public QLineEdit
{
    Q_OBJECT

public:
    explicit AmountField(QWidget *parent = nullptr);

    // The value read from the shown text; 0 when it cannot be read.
    long double value() const;
    // Shows value by the writing rule; a text that differs from the shown one is handled like any
    // other text change, so changed() may be emitted before this returns, but never edited().
    void setValue(long double value);
    // The value at the last change; renewed only after changed() has returned, unless a slot
    // rejected the change.
    long double reportedValue() const { return m_reportedValue; }
    // Called by a slot of changed() or edited() whose handling failed: reportedValue() keeps its
    // old value, and the rest of the edit that raised the change (further wheel notches, further
    // characters of a composed text) is dropped.
    void rejectChange();

    // Steps the value by +1 (direction 1) or -1 (direction -1), as the spin button does; false
    // when the change it raised was rejected.
    bool step(int direction);
    // Swaps the text with the one before the last user edit (a second undo redoes).
    void undo();

signals:
    // The shown value differs from the value last reported, whoever changed it.
    void changed();
    // The user changed the shown value (typing, pasting, a step, undo): raised after changed(),
    // and also when, after a rejected change, the user's edit brings back the reported value.
    void edited();
    // The field received the focus from another control of the window.
    void entered();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Origin
    {
        User,
        Program
    };

    QString amountText(long double value) const;
    bool replaceText(const QString &text);
    void noteTextChange();
    bool settleTextChange(const QString &before, Origin origin);
    bool applyTextChange(Origin origin);
    void typeCharacter(const QString &typed);
    void typeDecimalSeparator();
    static bool isSwallowedKey(const QKeyEvent *event);
    static bool isKeypadDecimalKey(const QKeyEvent *event);
    bool typesDecimalSeparator(const QString &typed) const;
    bool isAcceptedCharacter(const QString &typed) const;
    void placeSpinButton();

    // The value a new field shows.
    static constexpr long double InitialValue = 1;

    NumberSeparators m_separators;
    SpinButton *m_spinButton = nullptr;
    long double m_reportedValue = InitialValue;
    // The value last reported, or the value of a change rejected since.
    long double m_toldValue = InitialValue;
    bool m_changeRejected = false;
    bool m_normalizing = false;
    bool m_textDirty = false;
    int m_editDepth = 0;
    QString m_undoText;
    bool m_canUndo = false;
    int m_wheelDelta = 0;
    bool m_focusedBefore = false;
};

} // namespace orvin
