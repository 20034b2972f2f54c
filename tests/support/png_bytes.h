#pragma once

#include <QBuffer>
#include <QImage>
#include <string>

// The bytes of a one-colour PNG of banner size, as a server would send it.
inline std::string pngBytes(QColor colour, int width = 468, int height = 60)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}
