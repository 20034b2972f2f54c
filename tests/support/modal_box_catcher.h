#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// Answers the message boxes that the code under test opens, as a user would, and records what
// they said. Needed because the program shows its errors in modal boxes.
class ModalBoxCatcher : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QString objectName;
    };

    explicit ModalBoxCatcher(Qt::Key answer = Qt::Key_Return) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalBoxCatcher::answerOpenBox);
        m_timer.start(10);
    }

    const QList<Box> &boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList result;
        for (const Box &box : m_boxes)
            result << box.text;
        return result;
    }

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_boxes.append({box->windowTitle(), box->text(), box->icon(), box->objectName()});
        QTest::keyClick(box, m_answer);
    }

    Qt::Key m_answer;
    QTimer m_timer;
    QList<Box> m_boxes;
};
