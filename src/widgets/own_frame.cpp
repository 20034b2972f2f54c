#include "widgets/own_frame.h"

#include "widgets/readable_colours.h"
#include "widgets/title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>

namespace orvin {

namespace {

// One side of the window's edge: a strip a pixel wide over the window's outermost pixels, above
// every other child, that takes no input. Four strips rather than one child over the whole
// window, so that nothing the window shows is painted twice.
class EdgeStrip : public QWidget
{
public:
    explicit EdgeStrip(QWidget *window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    // In the desktop's colours of an active or inactive window, as the title bar is.
    void paintEvent(QPaintEvent *) override
    {
        const QPalette::ColorGroup group =
            window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        QPainter(this).fillRect(rect(), frameEdgeColour(QGuiApplication::palette(), group));
    }
};

// Keeps the four strips on the window's sides and repaints them when the window's activation or
// the desktop's colours change.
class FrameEdge : public QObject
{
public:
    explicit FrameEdge(QWidget *window) : QObject(window), m_window(window)
    {
        setObjectName(QStringLiteral("frameEdge"));
        for (auto &strip : m_strips)
            strip = new EdgeStrip(window);
        place();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActivationChange:
        case QEvent::ApplicationPaletteChange:
            for (EdgeStrip *strip : m_strips)
                strip->update();
            break;
        case QEvent::Resize:
            place();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void place()
    {
        const int width = m_window->width(), height = m_window->height();
        m_strips[0]->setGeometry(0, 0, width, 1);
        m_strips[1]->setGeometry(0, height - 1, width, 1);
        m_strips[2]->setGeometry(0, 1, 1, height - 2);
        m_strips[3]->setGeometry(width - 1, 1, 1, height - 2);
        for (EdgeStrip *strip : m_strips)
            strip->raise();
    }

    QWidget *const m_window;
    EdgeStrip *m_strips[4] = {};
};

} // namespace

void drawOwnFrame(QWidget &window)
{
    auto *titleBar = new TitleBar(&window);
    const int height = titleBar->sizeHint().height();
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != titleBar && !child->isWindow())
            child->move(child->pos() + QPoint(0, height));
    }
    window.setFixedSize(window.width(), window.height() + height);
    titleBar->setGeometry(0, 0, window.width(), height);
    new FrameEdge(&window);
    // The type alone: with the box hints Qt would drop the frameless hint again.
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
}

} // namespace orvin
