/*
 * Draws a square button split along its diagonal into an up and a down half, and emits stepped()
 * with 1 or -1 while one is held. A press steps at once and starts the repeat timer; each time it
 * runs out, repeatStep steps again and restarts it. m_pressed holds the half where the press began
 * and m_hover the one under the pointer, and steps repeat only while they agree. Release, hiding,
 * and a blocked or deactivated window end the press through stopRepeat.
 */
#include "widgets/spin_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace orvin {

namespace {

using namespace std::chrono_literals;

// A held button steps at about 0, 400, 500 and 600 ms; each wait begins after the step before it
// has returned.
constexpr auto FirstRepeat = 400ms;
constexpr auto Repeat = 100ms;

class QtRepeatTimer : public RepeatTimer
{
public:
    QtRepeatTimer()
    {
        // Single shot, since the button starts each wait itself: the first differs from the later
        // ones, and a slow step cannot pile up repeats.
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_due(); });
    }
    void start(std::chrono::milliseconds delay, std::function<void()> due) override
    {
        m_due = std::move(due);
        m_timer.start(delay);
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
    std::function<void()> m_due;
};

// A triangle as wide as size and half as high, centred on centre: size 8 upwards puts the tip 2
// above it and the base corners 2 below, 4 to each side.
QPolygonF arrow(QPointF centre, qreal size, bool up)
{
    const qreal half = size / 2;
    const qreal tipY = up ? -half / 2 : half / 2;
    return QPolygonF(
        {centre + QPointF(-half, -tipY), centre + QPointF(half, -tipY), centre + QPointF(0, tipY)});
}

} // namespace

SpinButton::SpinButton(QWidget *parent)
    : QWidget(parent), m_repeat(std::make_unique<QtRepeatTimer>())
{
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is held, and a half would not light up
    // before a press.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

void SpinButton::setRepeatTimer(std::unique_ptr<RepeatTimer> timer)
{
    // The old timer is stopped before it goes. The new one must not be null, as it is used without
    // a check.
    m_repeat->stop();
    m_repeat = std::move(timer);
}

SpinButton::Half SpinButton::halfAt(QPointF position) const
{
    if (!rect().contains(position.toPoint()))
        return Half::None;
    // Pixel centres above the diagonal x + y = side belong to the upper-left half.
    const qreal side = width();
    // For a side of 20, pixel (9, 9) gives 19 and is Up, while (10, 9) gives 20 and is Down.
    return position.x() + position.y() + 1 < side ? Half::Up : Half::Down;
}

void SpinButton::setHover(Half half)
{
    if (half == m_hover)
        return;
    m_hover = half;
    update();
}

bool SpinButton::event(QEvent *event)
{
    // Another window may now receive the release, and without it the button would go on stepping.
    const bool windowGivesWay =
        event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate;
    if (windowGivesWay && m_pressed != Half::None)
        stopRepeat();
    return QWidget::event(event);
}

void SpinButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = halfAt(event->position());
    setHover(m_pressed);
    if (m_pressed == Half::None)
        return;
    // setHover repaints only when the hovered half changes; pressing the half already hovered
    // changes its fill too.
    update();
    emitStep();
    if (m_pressed != Half::None) // a step that opened a modal box has ended the press
        m_repeat->start(FirstRepeat, [this] { repeatStep(); });
}

void SpinButton::mouseMoveEvent(QMouseEvent *event)
{
    setHover(halfAt(event->position()));
}

void SpinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    stopRepeat();
}

void SpinButton::leaveEvent(QEvent *)
{
    // During a press the widget holds the mouse, and mouseMoveEvent keeps the hover up to date.
    if (m_pressed == Half::None)
        setHover(Half::None);
}

void SpinButton::hideEvent(QHideEvent *)
{
    stopRepeat();
}

void SpinButton::repeatStep()
{
    // Away from the half first pressed the timer keeps running, so coming back resumes stepping.
    if (m_hover == m_pressed)
        emitStep();
    // Checked after the step, because its slot may have ended the press, for instance by opening a
    // modal box.
    if (m_pressed != Half::None)
        m_repeat->start(Repeat, [this] { repeatStep(); });
}

void SpinButton::emitStep()
{
    // Anything but Up counts as down, so this must run only while a half is pressed.
    emit stepped(m_pressed == Half::Up ? 1 : -1);
}

void SpinButton::stopRepeat()
{
    // Timer and half are cleared together: a timeout with both halves None would pass the
    // comparison in repeatStep and step down.
    m_repeat->stop();
    m_pressed = Half::None;
    update();
}

void SpinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = width();
    const QPointF topLeft(0, 0), topRight(side, 0), bottomLeft(0, side), bottomRight(side, side);
    const QPalette &colours = palette();

    auto fillHalf = [&](Half half, const QPolygonF &triangle) {
        QColor fill = colours.color(QPalette::Button);
        if (half == m_pressed && half == m_hover)
            fill = colours.color(QPalette::Mid);
        else if (half == m_hover)
            fill = colours.color(QPalette::Highlight).lighter(180);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(triangle);
    };
    fillHalf(Half::Up, QPolygonF({topLeft, topRight, bottomLeft}));
    fillHalf(Half::Down, QPolygonF({topRight, bottomRight, bottomLeft}));

    painter.setPen(colours.color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the one-pixel line on pixel centres, which keeps it sharp under
    // antialiasing.
    painter.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    painter.drawLine(bottomLeft, topRight);

    const qreal arrowSize = side / 3;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? colours.color(QPalette::ButtonText)
                                 : colours.color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawPolygon(arrow(QPointF(side * 0.32, side * 0.32), arrowSize, true));
    painter.drawPolygon(arrow(QPointF(side * 0.68, side * 0.68), arrowSize, false));
}

} // namespace orvin
