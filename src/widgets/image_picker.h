#pragma once

#include <QComboBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace orvin {

class ImageList;

// A read-only drop-down list whose owner-drawn items show an image from an ImageList beside a
// text. It reports each change of the selection made by the user through changed(), and never
// one made by the program, so a slot bound to it reacts to the user alone.
class ImagePicker : public QComboBox
{
    Q_OBJECT

public:
    // The picker keeps an item's image index in ImageIndexRole.
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    explicit ImagePicker(QWidget *parent = nullptr);

    void setImages(const ImageList *images);

    // Appends an item showing the image imageIndex of the image list; returns its index. Adding
    // never selects an item.
    int addImageItem(const QString &text, int imageIndex);
    int itemImageIndex(int index) const;

    // The monotonic clock, in milliseconds, that times the pause ending a typed prefix; the
    // steady clock by default.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

    // Height of one item: a text line of the font plus 4, at least the image height.
    int itemHeight() const;

    // Opens the list at least 240 pixels and as wide as its widest row, within the screen.
    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the selection (or pressed Backspace while typing a prefix). Setting the
    // selection from the program (setCurrentIndex) raises nothing.
    void changed();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ImagePickerDelegate;

    void paintItem(QPainter &painter, const QRect &rect, int index, bool selected) const;
    void selectByUser(int index);
    bool stepSelection(int key);
    void typePrefix(const QString &text);
    void removeLastPrefixChar();
    bool prefixExpired() const;
    void onActivated(int index);
    QAction *windowActionFor(const QKeyEvent *event) const;

    QPointer<const ImageList> m_images;
    QString m_prefix;
    Clock m_clock;
    std::optional<qint64> m_prefixTypedAt;
    int m_wheelDelta = 0;
    int m_indexAtPopup = -1;
    bool m_settingListStyle = false;
    // The rows' delegate is the list's, set when it first opens.
    bool m_rowsDelegated = false;
};

} // namespace orvin
