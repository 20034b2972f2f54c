#pragma once

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

// Reacts to each modal window the code under test opens, the moment its own event loop runs: an
// application-wide event filter sees the window shown and queues the reaction, which that loop
// then delivers. So a test answers a modal window when it appears, never after a guessed delay.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(std::function<void(QWidget *)> react) : m_react(std::move(react))
    {
        qApp->installEventFilter(this);
    }
    ~ModalWatch() override { qApp->removeEventFilter(this); }
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && window->windowModality() != Qt::NonModal)
                QMetaObject::invokeMethod(
                    this,
                    [this, shown = QPointer<QWidget>(window)] {
                        if (shown && shown->isVisible())
                            m_react(shown);
                    },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget *)> m_react;
};
