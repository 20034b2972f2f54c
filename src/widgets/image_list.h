#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <vector>

class QPainter;

namespace orvin {

// A list of equally sized small images that pickers refer to by index, like the coin images of
// the currency pickers.
class ImageList : public QObject
{
    Q_OBJECT

public:
    static constexpr int ImageSize = 24;

    explicit ImageList(QObject *parent = nullptr);

    // Appends the image in a file (a resource path, say), read only when it is first needed: of
    // the 36 coins a window shows two at start. It is scaled to ImageSize when it has another
    // size; one without an alpha channel takes the colour of its bottom-left pixel as transparent.
    // Returns its index.
    int addFile(const QString &path);
    int count() const;
    // The image at index, or a null pixmap when there is none.
    QPixmap pixmap(int index) const;
    // Draws the image at index with its top-left corner at topLeft, leaving transparent parts of
    // the image untouched; an index without an image draws nothing.
    void draw(QPainter &painter, QPoint topLeft, int index) const;

private:
    struct Image
    {
        QString file;
        QPixmap pixmap;
        bool loaded = false;
    };

    mutable std::vector<Image> m_images;
};

} // namespace orvin
