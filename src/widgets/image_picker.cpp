#include "widgets/image_picker.h"

#include "widgets/image_list.h"

#include <QAbstractItemView>
#include <QAction>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

namespace orvin {

namespace {

constexpr int ImageLeft = 2;
constexpr int TextLeft = 32;
constexpr int TextBoxLeft = 30;
constexpr int TextBoxPadding = 4;
constexpr int MinPopupWidth = 240;
constexpr int VisibleItems = 8;
constexpr int PrefixPauseMs = 500;
constexpr int WheelStep = 120;

qint64 steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Keeps the opened list a plain drop-down list below the box: styles that show it as a menu over
// the box ignore the number of visible items.
class DropDownListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// Draws the rows of the opened list the same way as the closed box, highlighting the current row.
class ImagePickerDelegate : public QStyledItemDelegate
{
public:
    explicit ImagePickerDelegate(ImagePicker *picker)
        : QStyledItemDelegate(picker), m_picker(picker)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The highlight follows the view's current index; the selection and hover flags in option
        // are not looked at.
        const bool current = m_picker->view()->currentIndex() == index;
        m_picker->paintItem(*painter, option.rect, index.row(), current);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Measured with the picker's font, which paintItem draws with. showPopup takes the widest
        // of these rows as the width the list needs.
        const int textWidth = m_picker->fontMetrics().horizontalAdvance(index.data().toString());
        return {TextLeft + textWidth + TextBoxPadding, m_picker->itemHeight()};
    }

private:
    ImagePicker *m_picker;
};

ImagePicker::ImagePicker(QWidget *parent) : QComboBox(parent), m_clock(steadyMilliseconds)
{
    setEditable(false);
    auto *listStyle = new DropDownListStyle;
    listStyle->setParent(this);
    m_settingListStyle = true;
    setStyle(listStyle);
    m_settingListStyle = false;
    setMaxVisibleItems(VisibleItems);
    connect(this, &QComboBox::activated, this, &ImagePicker::onActivated);
}

void ImagePicker::setImages(const ImageList *images)
{
    m_images = images;
    update();
}

int ImagePicker::addImageItem(const QString &text, int imageIndex)
{
    // QComboBox selects the first item added to an empty box; the picker keeps "none selected".
    const bool noneSelected = currentIndex() < 0;
    addItem(text);
    const int index = count() - 1;
    setItemData(index, imageIndex, ImageIndexRole);
    if (noneSelected)
        setCurrentIndex(-1);
    return index;
}

int ImagePicker::itemImageIndex(int index) const
{
    // An invalid QVariant would convert to 0, the first image. An item without the role gives -1
    // instead, for which the image list draws nothing.
    const QVariant image = itemData(index, ImageIndexRole);
    return image.isValid() ? image.toInt() : -1;
}

int ImagePicker::itemHeight() const
{
    return qMax(fontMetrics().height() + 4, ImageList::ImageSize);
}

void ImagePicker::showPopup()
{
    m_indexAtPopup = currentIndex();
    if (!m_rowsDelegated) {
        setItemDelegate(new ImagePickerDelegate(this));
        // Ahead of the list's own filter, made with the list, which takes F4 with any modifier
        // for "choose this row".
        view()->installEventFilter(this);
        m_rowsDelegated = true;
    }
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    if (popup == window())
        return;
    // As wide as the widest row, so that no text is cut; around the rows the popup keeps what it
    // has laid out (frame, scroll bar).
    const int aroundRows = popup->width() - view()->viewport()->width();
    const int width =
        std::max({popup->width(), MinPopupWidth, view()->sizeHintForColumn(0) + aroundRows});
    if (width == popup->width())
        return;
    QRect place(popup->pos(), QSize(width, popup->height()));
    // Widened past the screen's right edge, it moves left as far as the screen allows.
    const QRect screen = popup->screen()->availableGeometry();
    if (place.right() > screen.right())
        place.moveLeft(qMax(screen.left(), screen.right() + 1 - width));
    popup->setGeometry(place);
}

// The window's action whose shortcut the key is, if any.
QAction *ImagePicker::windowActionFor(const QKeyEvent *event) const
{
    const QKeySequence pressed(event->keyCombination());
    for (QAction *action : window()->actions()) {
        if (action->isEnabled() && action->shortcut() == pressed)
            return action;
    }
    return nullptr;
}

// The opened list is a window of its own, which Wayland compositors make the active one: the
// window's keys (Alt+F4) still act there, and close the list without choosing a row.
bool ImagePicker::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched != view() || !key)
        return QComboBox::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    QAction *action = windowActionFor(keyEvent);
    if (!action)
        return QComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        keyEvent->accept(); // the key press comes here, not to the window's shortcut
        return true;
    }
    hidePopup();
    action->trigger();
    return true;
}

QSize ImagePicker::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The width comes from the base class, the height from the picker's own rows; the style then
    // adds its frame around them.
    const QSize item(QComboBox::sizeHint().width(), itemHeight());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, item, this);
}

QSize ImagePicker::minimumSizeHint() const
{
    // The full height is also the minimum, so a layout cannot squeeze the box below one row.
    return {QComboBox::minimumSizeHint().width(), sizeHint().height()};
}

// QComboBox answers a change of style by making its list, to pick the list's delegate: not for the
// style given in the constructor, since the list is made, with that style in place, when it is
// first opened or asked for.
void ImagePicker::changeEvent(QEvent *event)
{
    if (m_settingListStyle && event->type() == QEvent::StyleChange)
        QWidget::changeEvent(event);
    else
        QComboBox::changeEvent(event);
}

void ImagePicker::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // paintItem draws the text and image, so the style gets an option without them.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().base());
    if (currentIndex() < 0)
        return;
    const int height = itemHeight();
    // A field lower than the row gives a negative offset, such as (20 - 24) / 2 = -2. The clip set
    // below then keeps the row from painting over the frame.
    const QRect item(field.left(), field.top() + (field.height() - height) / 2, field.width(),
                     height);
    painter.setClipRect(field);
    paintItem(painter, item, currentIndex(), hasFocus());
}

void ImagePicker::paintItem(QPainter &painter, const QRect &rect, int index, bool selected) const
{
    const QPalette &colours = palette();
    painter.save();
    // Intersecting keeps the clip set by the caller, such as the edit field's in paintEvent.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.fillRect(rect, colours.base());
    // The QPointer turns null when the list is deleted; rows then show their text alone.
    if (m_images) {
        const int imageTop = rect.top() + (rect.height() - ImageList::ImageSize) / 2;
        m_images->draw(painter, QPoint(rect.left() + ImageLeft, imageTop), itemImageIndex(index));
    }

    const QString text = itemText(index);
    const int textWidth = fontMetrics().horizontalAdvance(text);
    // The box starts 2 pixels before the text and ends 4 after it: a text of 50 pixels gets 32 -
    // 30 + 50 + 4 = 56.
    const QRect box(rect.left() + TextBoxLeft, rect.top() + 1,
                    TextLeft - TextBoxLeft + textWidth + TextBoxPadding, rect.height() - 2);
    painter.fillRect(box, selected ? colours.highlight() : colours.base());
    painter.setFont(font());
    painter.setPen(selected ? colours.highlightedText().color() : colours.text().color());
    // Without Qt::TextShowMnemonic an "&" is drawn as itself.
    painter.drawText(QRect(rect.left() + TextLeft, rect.top(), rect.width(), rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (selected) {
        painter.setPen(QPen(colours.highlightedText().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle's right and bottom lines just outside its size, so it
        // is shrunk by one to stay in the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void ImagePicker::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    // The base class is never asked: its own keyboard search and steps would select without
    // reporting the way this picker does.
    if (key == Qt::Key_F4 || (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
        showPopup();
        return;
    }
    if (!alt && stepSelection(key))
        return;
    if (key == Qt::Key_Backspace) {
        removeLastPrefixChar();
        return;
    }
    const QString text = event->text();
    // Keys without printable text, such as Return, and Ctrl or Alt combinations stay ignored, so
    // that they can go on to the parent widget.
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typed)
        typePrefix(text);
    else
        event->ignore();
}

void ImagePicker::wheelEvent(QWheelEvent *event)
{
    // Small deltas add up and the rest is kept: a wheel that reports 40 at a time moves the
    // selection at every third event, and one report of 240 moves it twice.
    m_wheelDelta += event->angleDelta().y();
    for (; m_wheelDelta >= WheelStep; m_wheelDelta -= WheelStep)
        stepSelection(Qt::Key_Up);
    for (; m_wheelDelta <= -WheelStep; m_wheelDelta += WheelStep)
        stepSelection(Qt::Key_Down);
    event->accept();
}

void ImagePicker::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text searches; text still being composed is passed over.
    if (!event->commitString().isEmpty())
        typePrefix(event->commitString());
    event->accept();
}

void ImagePicker::selectByUser(int index)
{
    if (index == currentIndex())
        return;
    // Set before the signal, so that a slot of changed() already reads the new index.
    setCurrentIndex(index);
    emit changed();
}

// Moves the selection by one keyboard step; false when key is no stepping key.
bool ImagePicker::stepSelection(int key)
{
    const int current = currentIndex();
    // With 8 visible rows a page is 7 steps, which leaves one row of the former page in sight; the
    // lower limit of 1 keeps the key moving in a one-row list.
    const int page = qMax(1, maxVisibleItems() - 1);
    int target = 0;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        target = current - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = current + 1;
        break;
    case Qt::Key_PageUp:
        target = current - page;
        break;
    case Qt::Key_PageDown:
        target = current + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count() - 1;
        break;
    default:
        return false;
    }
    // An empty list has no valid range for qBound below; the key still counts as handled.
    if (count() == 0)
        return true;
    // With nothing selected, every step but End lands on the first item.
    if (current < 0 && key != Qt::Key_End)
        target = 0;
    // A step past an end stops there: Page Down from index 5 of 10 items aims at 12 and selects 9.
    // At the end itself the index stays and nothing is reported.
    selectByUser(qBound(0, target, count() - 1));
    return true;
}

void ImagePicker::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

// Extends the prefix and selects the first item that starts with it, searching from the top each
// time. "e" and "u" typed quickly look for "eu"; after the pause "u" starts anew. Without a match
// the selection stays, but the text remains in the prefix until the pause ends it.
void ImagePicker::typePrefix(const QString &text)
{
    if (prefixExpired())
        m_prefix.clear();
    m_prefix += text;
    m_prefixTypedAt = m_clock();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).startsWith(m_prefix, Qt::CaseInsensitive)) {
            selectByUser(i);
            return;
        }
    }
}

void ImagePicker::removeLastPrefixChar()
{
    if (prefixExpired())
        m_prefix.clear();
    m_prefix.chop(1);
    // Restarts the pause, so typing can go on from the shortened prefix. On an empty prefix chop
    // does nothing, yet the signal is still sent.
    m_prefixTypedAt = m_clock();
    emit changed();
}

bool ImagePicker::prefixExpired() const
{
    // The limit itself counts as expired: 499 ms after the last key the prefix still grows, at 500
    // ms it is over. Before the first key there is no time and so no prefix to continue.
    return !m_prefixTypedAt || m_clock() - *m_prefixTypedAt >= PrefixPauseMs;
}

// Only the opened list reports activated(): keys and wheel are handled above.
void ImagePicker::onActivated(int index)
{
    // activated() also comes when the user picks the item that was selected already, which is no
    // change.
    if (index == m_indexAtPopup)
        return;
    m_indexAtPopup = index;
    emit changed();
}

} // namespace orvin
