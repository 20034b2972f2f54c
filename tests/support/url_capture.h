#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes over opening addresses of the given schemes for the lifetime of the object and records
// them, so tests see what would have been opened without starting a browser.
class UrlCapture : public QObject
{
    Q_OBJECT
public:
    explicit UrlCapture(QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                               QStringLiteral("file")})
        : m_schemes(std::move(schemes))
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlCapture() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    QStringList m_schemes;
};
