#pragma once

#include "modal_watch.h"

#include <QMessageBox>
#include <QTest>

// Answers the message boxes that the code under test opens, as a user would, and records what
// they said. Needed because the program shows its errors in modal boxes.
class ModalBoxCatcher
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QString objectName;
    };

    explicit ModalBoxCatcher(Qt::Key answer = Qt::Key_Return)
        : m_answer(answer), m_watch([this](QWidget *window) { answerBox(window); })
    {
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
    void answerBox(QWidget *window)
    {
        auto *box = qobject_cast<QMessageBox *>(window);
        if (!box)
            return;
        m_boxes.append({box->windowTitle(), box->text(), box->icon(), box->objectName()});
        QTest::keyClick(box, m_answer);
    }

    Qt::Key m_answer;
    QList<Box> m_boxes;
    ModalWatch m_watch;
};
