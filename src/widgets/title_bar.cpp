#include "widgets/title_bar.h"

#include "widgets/close_action.h"
#include "widgets/readable_colours.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <cmath>

namespace orvin {

namespace {

// The title's room above and below.
constexpr int TitlePadding = 8;

QFont titleFont()
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return font;
}

QRect centredSquare(QPoint centre, int side)
{
    return QRect(centre - QPoint(side, side) / 2 + QPoint(1, 1), QSize(side, side));
}

} // namespace

// The desktop's colours of an active or inactive window, whatever the window sets for its own
// contents; the title and glyphs dimmed in an inactive one.
TitleBar::Colours TitleBar::colours() const
{
    const bool active = window()->isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    const QPalette palette = QGuiApplication::palette();
    const QColor background = palette.color(group, QPalette::Window);
    const QColor text = palette.color(group, QPalette::WindowText);
    return {background, text, active ? text : dimmedTextColour(text, background)};
}

TitleBar::TitleBar(QWidget *window)
    : QWidget(window), m_hasMinimizeBox(window->windowFlags() & Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("titleBar"));
    setAccessibleName(QStringLiteral("Titelleiste"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    window->installEventFilter(this);
    createSystemMenu();
}

// No "Verschieben": a Wayland compositor moves a window only while a pointer button is held on it
// (weston and sway ignore a move asked for by a key or a menu entry); dragging the title moves it.
void TitleBar::createSystemMenu()
{
    QWidget *const window = this->window();
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
    if (m_hasMinimizeBox) {
        m_systemMenu->addAction(QStringLiteral("Mi&nimieren"), window, &QWidget::showMinimized);
        m_systemMenu->addSeparator();
    }
    m_systemMenu->addAction(closeAction(*window));
    auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    connect(menuKey, &QShortcut::activated, this,
            [this] { showSystemMenu(mapToGlobal(rect().bottomLeft())); });
}

QSize TitleBar::sizeHint() const
{
    return {window()->width(), QFontMetrics(titleFont(), this).height() + 2 * TitlePadding};
}

// Square boxes of the bar's height: the system menu at the left end, the close box at the right
// end and the minimize box beside it.
QRect TitleBar::boxRect(Part box) const
{
    const int side = height();
    switch (box) {
    case Part::SystemMenu:
        return {0, 0, side, side};
    case Part::Minimize:
        return m_hasMinimizeBox ? QRect(width() - 2 * side, 0, side, side) : QRect();
    case Part::Close:
        return {width() - side, 0, side, side};
    default:
        return {};
    }
}

TitleBar::Part TitleBar::partAt(QPoint position) const
{
    for (Part box : {Part::SystemMenu, Part::Minimize, Part::Close})
        if (boxRect(box).contains(position))
            return box;
    return rect().contains(position) ? Part::Title : Part::None;
}

bool TitleBar::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ActivationChange:
    case QEvent::WindowStateChange:
    // Only the window hears of a change of the desktop's colours or font; the bar itself hears
    // of one only where it shows through the window's own.
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// In the desktop's colours and font, whatever the window sets for its own contents. Flat and
// square to the window's edges, as the frame it stands in for.
void TitleBar::paintEvent(QPaintEvent *)
{
    const QWidget *window = this->window();
    const Colours colours = this->colours();
    QPainter painter(this);
    painter.fillRect(rect(), colours.background);
    painter.fillRect(0, height() - 1, width(), 1,
                     mixedColour(colours.background, colours.text, 0.2));

    const QRect menu = boxRect(Part::SystemMenu);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    window->windowIcon().paint(&painter, centredSquare(menu.center(), iconSize));

    // Centred on the whole bar, so the room is what the wider side leaves.
    const int side = std::max(
        menu.width(), width() - boxRect(m_hasMinimizeBox ? Part::Minimize : Part::Close).left());
    const QRect titleRoom = rect().adjusted(side, 0, -side, 0);
    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(colours.foreground);
    painter.drawText(titleRoom, Qt::AlignCenter,
                     QFontMetrics(font, this)
                         .elidedText(window->windowTitle(), Qt::ElideRight, titleRoom.width()));

    for (Part box : {Part::Minimize, Part::Close})
        if (!boxRect(box).isNull())
            paintBox(painter, box, colours);
}

// A plain symbolic glyph, on a round backdrop while the pointer is over the box or it is pressed;
// the glyph then takes the full text colour, also in an inactive window.
void TitleBar::paintBox(QPainter &painter, Part box, const Colours &colours) const
{
    const QRect place = boxRect(box);
    QColor glyph = colours.foreground;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_pressed == box || m_hovered == box) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            mixedColour(colours.background, colours.text, m_pressed == box ? 0.3 : 0.15));
        painter.drawEllipse(centredSquare(place.center(), place.height() * 3 / 4));
        glyph = colours.text;
    }
    const int stroke = std::max(2, place.height() / 16);
    const double half = std::round(place.height() * 0.16);
    const QPointF centre = QRectF(place).center();
    if (box == Part::Minimize) {
        painter.fillRect(QRectF(centre.x() - half, centre.y() + half - stroke, 2 * half, stroke),
                         glyph);
    } else {
        painter.setPen(QPen(glyph, stroke, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(centre + QPointF(-half, -half), centre + QPointF(half, half));
        painter.drawLine(centre + QPointF(-half, half), centre + QPointF(half, -half));
    }
    painter.restore();
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    const Part part = partAt(event->position().toPoint());
    const bool onBox = part == Part::Minimize || part == Part::Close;
    if (event->button() == Qt::RightButton && !onBox) {
        showSystemMenu(event->globalPosition().toPoint());
    } else if (event->button() != Qt::LeftButton) {
        return;
    } else if (part == Part::SystemMenu) {
        showSystemMenu(mapToGlobal(rect().bottomLeft()));
    } else if (onBox) {
        setHighlight(m_pressed, part);
    } else {
        moveWindow();
    }
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    setHighlight(m_hovered, partAt(event->position().toPoint()));
}

// A box acts when the button is released over the box it was pressed on, as push buttons do.
void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    const Part pressed = m_pressed;
    setHighlight(m_pressed, Part::None);
    if (event->button() != Qt::LeftButton || partAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == Part::Minimize)
        window()->showMinimized();
    else if (pressed == Part::Close)
        window()->close();
}

void TitleBar::leaveEvent(QEvent *)
{
    setHighlight(m_hovered, Part::None);
}

void TitleBar::setHighlight(Part &which, Part box)
{
    if (which == box)
        return;
    which = box;
    update();
}

void TitleBar::showSystemMenu(QPoint globalPosition)
{
    m_systemMenu->popup(globalPosition);
}

void TitleBar::moveWindow()
{
    if (QWindow *handle = window()->windowHandle())
        handle->startSystemMove();
}

} // namespace orvin
