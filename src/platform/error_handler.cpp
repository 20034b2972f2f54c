#include "platform/error_handler.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace orvin {

QString messageWithPeriod(const QString &text)
{
    // Byte order of the single-byte text: every non-ASCII character sorts after ".".
    if (!text.isEmpty() && (text.back().unicode() > '.'))
        return text + QLatin1Char('.');
    return text;
}

void showException(const std::exception &error)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    messageWithPeriod(QString::fromUtf8(error.what())), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

} // namespace orvin
