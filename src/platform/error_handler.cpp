#include "platform/error_handler.h"

#include "core/names_and_places.h"

#include <QMessageBox>

namespace orvin {

QString messageWithPeriod(const QString &text)
{
    // Byte order of the single-byte text: every non-ASCII character sorts after ".".
    if (!text.isEmpty() && (text.back().unicode() > '.'))
        return text + QLatin1Char('.');
    return text;
}

void showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ProgramName), messageWithPeriod(text),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

void showException(const std::exception &error)
{
    showError(QString::fromUtf8(error.what()));
}

} // namespace orvin
