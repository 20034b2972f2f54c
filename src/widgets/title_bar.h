#pragma once

#include <QStyle>
#include <QWidget>

class QMenu;
class QStyleOptionTitleBar;

namespace orvin {

// A window's title bar drawn by the program, with exactly the boxes the window's flags ask for
// when the bar is made: the system menu (its icon, a right click, Alt+Space), the minimize box
// where the flags have one, and the close box. Dragging the title moves the window.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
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
    void createSystemMenu();
    void showSystemMenu(QPoint globalPosition);
    void moveWindow();
    QStyleOptionTitleBar option() const;
    QStyle::SubControl boxAt(QPoint position) const;
    void setHighlight(QStyle::SubControl &which, QStyle::SubControl box);

    const Qt::WindowFlags m_boxes;
    QMenu *m_systemMenu = nullptr;
    QStyle::SubControl m_pressed = QStyle::SC_None;
    QStyle::SubControl m_hovered = QStyle::SC_None;
};

// Qt 6.4 draws the frame of a Wayland window itself and gives every window a maximize box,
// whatever its flags say. There the window goes frameless and gets a TitleBar above its contents
// instead; elsewhere the window system draws the frame from the flags. For windows of fixed size,
// made before they are first shown.
void useOwnTitleBarOnWayland(QWidget &window);

} // namespace orvin
