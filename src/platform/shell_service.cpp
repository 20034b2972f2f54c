#include "shell_service.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace orvin {

bool openWithDesktop(const QString &target)
{
    if (target.isEmpty())
        return false;
    const QUrl url(target);
    // One-letter schemes would be drive letters on the system this program comes from.
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

} // namespace orvin
