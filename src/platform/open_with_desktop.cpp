#include "platform/open_with_desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace orvin {

bool openWithDesktop(const QString &target)
{
    if (target.isEmpty())
        return false;
    const QUrl url(target);
    // A one-letter "scheme" is a drive letter ("C:\\..."), a file name and not an address.
    if (url.isValid() && url.scheme().size() > 1)
        return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(target).absoluteFilePath())));
}

} // namespace orvin
