#include "widgets/title_bar.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcut>
#include <QStyleOptionTitleBar>
#include <QStylePainter>
#include <QWindow>

namespace orvin {

TitleBar::TitleBar(QWidget *window) : QWidget(window), m_boxes(window->windowFlags())
{
    setObjectName(QStringLiteral("titleBar"));
    setAccessibleName(QStringLiteral("Titelleiste"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    window->installEventFilter(this);
    createSystemMenu();
}

void TitleBar::createSystemMenu()
{
    QWidget *const window = this->window();
    m_systemMenu = new QMenu(this);
    m_systemMenu->setObjectName(QStringLiteral("systemMenu"));
    m_systemMenu->addAction(QStringLiteral("&Verschieben"), this, &TitleBar::moveWindow);
    if (m_boxes.testFlag(Qt::WindowMinimizeButtonHint))
        m_systemMenu->addAction(QStringLiteral("Mi&nimieren"), window, &QWidget::showMinimized);
    m_systemMenu->addSeparator();
    QAction *close = m_systemMenu->addAction(QStringLiteral("&Schließen"), window, &QWidget::close);
    // Also where the desktop itself does not close windows on Alt+F4.
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    window->addAction(close);
    auto *menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), window);
    connect(menuKey, &QShortcut::activated, this,
            [this] { showSystemMenu(mapToGlobal(rect().bottomLeft())); });
}

QSize TitleBar::sizeHint() const
{
    const QStyleOptionTitleBar titleBar = option();
    return {window()->width(), style()->pixelMetric(QStyle::PM_TitleBarHeight, &titleBar, this)};
}

// In the desktop's colours and font, whatever the window sets for its own contents.
QStyleOptionTitleBar TitleBar::option() const
{
    QStyleOptionTitleBar titleBar;
    titleBar.initFrom(this);
    titleBar.palette = QGuiApplication::palette();
    titleBar.fontMetrics = QFontMetrics(QGuiApplication::font());
    const QWidget *window = this->window();
    titleBar.text = window->windowTitle();
    titleBar.icon = window->windowIcon();
    titleBar.titleBarFlags = m_boxes;
    titleBar.titleBarState = window->windowState();
    titleBar.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu |
                           QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarCloseButton;
    titleBar.activeSubControls = m_pressed != QStyle::SC_None ? m_pressed : m_hovered;
    if (m_pressed != QStyle::SC_None)
        titleBar.state |= QStyle::State_Sunken;
    if (window->isActiveWindow()) {
        titleBar.state |= QStyle::State_Active;
        titleBar.titleBarState |= QStyle::State_Active;
        titleBar.palette.setCurrentColorGroup(QPalette::Active);
    } else {
        titleBar.state &= ~QStyle::State_Active;
        titleBar.palette.setCurrentColorGroup(QPalette::Inactive);
    }
    return titleBar;
}

// The style leaves out the rectangle of every box the flags do not ask for.
QStyle::SubControl TitleBar::boxAt(QPoint position) const
{
    const QStyleOptionTitleBar titleBar = option();
    return style()->hitTestComplexControl(QStyle::CC_TitleBar, &titleBar, position, this);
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

void TitleBar::paintEvent(QPaintEvent *)
{
    const QStyleOptionTitleBar titleBar = option();
    QStylePainter painter(this);
    painter.setFont(QGuiApplication::font());
    painter.fillRect(rect(), titleBar.palette.window());
    painter.drawComplexControl(QStyle::CC_TitleBar, titleBar);
}

void TitleBar::mousePressEvent(QMouseEvent *event)
{
    const QStyle::SubControl box = boxAt(event->position().toPoint());
    if (event->button() == Qt::RightButton && box != QStyle::SC_TitleBarMinButton &&
        box != QStyle::SC_TitleBarCloseButton) {
        showSystemMenu(event->globalPosition().toPoint());
    } else if (event->button() != Qt::LeftButton) {
        return;
    } else if (box == QStyle::SC_TitleBarSysMenu) {
        showSystemMenu(mapToGlobal(rect().bottomLeft()));
    } else if (box == QStyle::SC_TitleBarMinButton || box == QStyle::SC_TitleBarCloseButton) {
        setHighlight(m_pressed, box);
    } else {
        moveWindow();
    }
}

void TitleBar::mouseMoveEvent(QMouseEvent *event)
{
    setHighlight(m_hovered, boxAt(event->position().toPoint()));
}

// A box acts when the button is released over the box it was pressed on, as push buttons do.
void TitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QStyle::SubControl pressed = m_pressed;
    setHighlight(m_pressed, QStyle::SC_None);
    if (event->button() != Qt::LeftButton || boxAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == QStyle::SC_TitleBarMinButton)
        window()->showMinimized();
    else if (pressed == QStyle::SC_TitleBarCloseButton)
        window()->close();
}

void TitleBar::leaveEvent(QEvent *)
{
    setHighlight(m_hovered, QStyle::SC_None);
}

void TitleBar::setHighlight(QStyle::SubControl &which, QStyle::SubControl box)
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

void useOwnTitleBarOnWayland(QWidget &window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    auto *titleBar = new TitleBar(&window);
    const int height = titleBar->sizeHint().height();
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != titleBar && !child->isWindow())
            child->move(child->pos() + QPoint(0, height));
    }
    window.setFixedSize(window.width(), window.height() + height);
    titleBar->setGeometry(0, 0, window.width(), height);
    // The type alone: with the box hints Qt would drop the frameless hint again.
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
}

} // namespace orvin
