#pragma once

#include <QWidget>

class QMenu;

namespace orvin {

// A window's title bar drawn by the program, plain as a desktop's own: flat in the desktop's
// window colour, the title centred, the program's icon at the left (the system menu, which also
// opens on a right click and Alt+Space), the minimize box where the window's flags have one and
// the close box at the right, as square boxes of the bar's height. The title and the boxes' glyphs
// are dimmed while the window is inactive, always readable against the bar. Dragging the title
// moves the window.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    enum class Part
    {
        None,
        SystemMenu,
        Title,
        Minimize,
        Close
    };

    explicit TitleBar(QWidget *window);

    QSize sizeHint() const override;
    QMenu *systemMenu() const { return m_systemMenu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Colours
    {
        QColor background, text, foreground;
    };

    void createSystemMenu();
    void showSystemMenu(QPoint globalPosition);
    void moveWindow();
    QRect boxRect(Part box) const;
    Part partAt(QPoint position) const;
    void setHighlight(Part &which, Part box);
    Colours colours() const;
    void paintBox(QPainter &painter, Part box, const Colours &colours) const;

    const bool m_hasMinimizeBox;
    QMenu *m_systemMenu = nullptr;
    Part m_pressed = Part::None;
    Part m_hovered = Part::None;
};

} // namespace orvin
