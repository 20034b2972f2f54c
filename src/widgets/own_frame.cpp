#include "widgets/own_frame.h"

#include "widgets/readable_colours.h"
#include "widgets/title_bar.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>

namespace orvin {

namespace {

// The window's edge, drawn over its outermost pixels: a child above all others that takes no
// input, in the desktop's colours of an active or inactive window, as the title bar is.
class FrameEdge : public QWidget
{
public:
    explicit FrameEdge(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("frameEdge"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActivationChange:
        case QEvent::ApplicationPaletteChange:
            update();
            break;
        case QEvent::Resize:
            setGeometry(window()->rect());
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        const QPalette::ColorGroup group =
            window()->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
        QPainter painter(this);
        painter.setPen(frameEdgeColour(QGuiApplication::palette(), group));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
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
    auto *edge = new FrameEdge(&window);
    edge->setGeometry(window.rect());
    edge->raise();
    // The type alone: with the box hints Qt would drop the frameless hint again.
    window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
}

} // namespace orvin
