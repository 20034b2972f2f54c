#pragma once

#include "server_urls.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The about window: credits the maker and links to its home page. Created once and hidden;
// shown modally from the main window, centred over it. Closing only hides it.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm3(QString homePageUrl = QString::fromUtf8(orvin::HomePageUrl),
                    QWidget *parent = nullptr);

    // Handlers, bound to the controls in the constructor.
    void FormShow();
    void url_programClick(QObject *sender);
    void BitBtn1Click() { accept(); }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void fitLinkToText();

    const QString m_homePageUrl;
    QLabel *Image2 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *url_tessaro = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QLabel *Label3 = nullptr;
};
