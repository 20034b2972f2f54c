#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace orvin {

// The single-shot timer a held press repeats on: a QTimer in the program, one driven by hand in
// tests, so that no test waits on the real delays.
class RepeatTimer
{
public:
    virtual ~RepeatTimer() = default;
    // Calls due once after delay; a new start replaces the one pending.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> due) = 0;
    virtual void stop() = 0;
};

// The square spin button at the right end of an amount field. Its bottom-left to top-right
// diagonal splits it into an upper-left half (step up) and a lower-right half (step down). A left
// press steps once; holding it repeats while the pointer stays over the half first pressed, until
// the release or until its window gives way to a modal box (an error a step raised, say) or to
// another window, which then takes the release.
class SpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit SpinButton(QWidget *parent);

    void setRepeatTimer(std::unique_ptr<RepeatTimer> timer);

signals:
    // +1 for a step up, -1 for a step down.
    void stepped(int direction);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    enum class Half
    {
        None,
        Up,
        Down
    };

    Half halfAt(QPointF position) const;
    void setHover(Half half);
    void repeatStep();
    void emitStep();
    void stopRepeat();

    std::unique_ptr<RepeatTimer> m_repeat;
    Half m_pressed = Half::None;
    Half m_hover = Half::None;
};

} // namespace orvin
