#pragma once

#include "platform/compositor_frames.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace orvin {

class ClickableLabel;

// The about window: credits the maker and links to its home page. Created once and hidden;
// shown modally from the main window, centred over it. Closing only hides it.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    // frames says who draws the window's frame.
    explicit AboutDialog(QString homePageUrl, QWidget *parent = nullptr,
                         WindowFrames frames = WindowFrames::ByDesktop);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void fillTexts();
    void fitLinkToText();
    void openHomePage();

    const QString m_homePageUrl;
    QLabel *m_logo = nullptr;
    QLabel *m_credit = nullptr;
    ClickableLabel *m_homePageLink = nullptr;
    QPushButton *m_okButton = nullptr;
};

} // namespace orvin
