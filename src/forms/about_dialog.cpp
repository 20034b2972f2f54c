#include "forms/about_dialog.h"

#include "forms/logo.h"
#include "platform/fixed_window_size.h"
#include "platform/open_with_desktop.h"
#include "platform/window_fonts.h"
#include "widgets/clickable_label.h"
#include "widgets/close_action.h"
#include "widgets/own_frame.h"
#include "widgets/picture.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace orvin {

namespace {

constexpr auto Caption = "Tessaro Media Freeware Collection";
constexpr auto CreditText = "Diese Software wurde von der Tessaro Media GmbH entwickelt.";
constexpr auto LinkDescription = "Öffnet die Homepage im Browser";

QFont formFont()
{
    return windowFont(QStringLiteral("MS Sans Serif"), 13);
}

template <typename Label = QLabel>
Label *createLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QString homePageUrl, QWidget *parent, WindowFrames frames)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_homePageUrl(std::move(homePageUrl))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString::fromUtf8(Caption));
    setFixedSize(440, 131);
    setFont(formFont());
    // White whatever the user's palette, so the text is black too: a dark palette's light text
    // would vanish on it.
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    background.setColor(QPalette::WindowText, Qt::black);
    setPalette(background);
    setAutoFillBackground(true);
    createControls();
    closeAction(*this);
    if (frames == WindowFrames::ByProgram)
        drawOwnFrame(*this);
    keepFixedSizeOnWayland(*this);
}

void AboutDialog::createControls()
{
    m_logo = createLabel(this, "Image2", {16, 24, 48, 48});
    // A missing picture shows nothing.
    m_logo->setPixmap(sharpPixmap(QString::fromLatin1(LogoResource)));

    m_credit = createLabel(this, "Label8", {72, 32, 337, 33});
    m_credit->setWordWrap(true);
    m_credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_homePageLink = createLabel<ClickableLabel>(this, "url_tessaro", {249, 48, 158, 16});
    m_homePageLink->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont linkFont = formFont();
    linkFont.setUnderline(true);
    m_homePageLink->setFont(linkFont);
    QPalette linkPalette = m_homePageLink->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    m_homePageLink->setPalette(linkPalette);
    m_homePageLink->setCursor(Qt::PointingHandCursor);
    m_homePageLink->makeKeyboardReachable();
    m_homePageLink->setAccessibleDescription(QString::fromUtf8(LinkDescription));
    connect(m_homePageLink, &ClickableLabel::clicked, this, &AboutDialog::openHomePage);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("BitBtn1"));
    m_okButton->setGeometry(168, 95, 120, 25);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(m_okButton, m_homePageLink);
}

// The texts are set at every showing, so the link fits the address it shows.
void AboutDialog::fillTexts()
{
    m_credit->setText(QString::fromUtf8(CreditText));
    m_homePageLink->setText(m_homePageUrl);
    fitLinkToText();
    // The stock OK button carries the style's check-mark glyph beside its caption; looked up at
    // the first showing, as the dialog is made at start-up but seldom shown.
    if (m_okButton->icon().isNull())
        m_okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_okButton->setFocus();
}

// The link label sizes itself to its text and, being right-aligned, keeps its right edge, so a long
// address grows to the left instead of being cut off.
void AboutDialog::fitLinkToText()
{
    const QRect place = m_homePageLink->geometry();
    const QSize text = m_homePageLink->sizeHint();
    m_homePageLink->setGeometry(place.right() + 1 - text.width(), place.top(), text.width(),
                                text.height());
}

void AboutDialog::openHomePage()
{
    openWithDesktop(m_homePageLink->text()); // failures go unreported
}

void AboutDialog::setVisible(bool visible)
{
    // QDialog centres itself over its parent only while the window counts as never moved;
    // clearing the mark centres it again at every showing.
    if (visible)
        setAttribute(Qt::WA_Moved, false);
    QDialog::setVisible(visible);
}

void AboutDialog::showEvent(QShowEvent *event)
{
    fillTexts();
    QDialog::showEvent(event);
}

} // namespace orvin
