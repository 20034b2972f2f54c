#include "Unit3.h"

#include "shell_service.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr auto Caption = "Tessaro Media Freeware Collection";
constexpr auto CreditText = "Diese Software wurde von der Tessaro Media GmbH entwickelt.";

QFont formFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    return font;
}

QLabel *createLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

TForm3::TForm3(QString homePageUrl, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_homePageUrl(std::move(homePageUrl))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QString::fromUtf8(Caption));
    setFixedSize(440, 131);
    setFont(formFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    createControls();
}

void TForm3::createControls()
{
    Image2 = createLabel(this, "Image2", {16, 24, 48, 48});
    Image2->setPixmap(QPixmap(QStringLiteral(":/res/logo.png"))); // a missing picture shows nothing

    Label8 = createLabel(this, "Label8", {72, 32, 337, 33});
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    url_tessaro = createLabel(this, "url_tessaro", {249, 48, 158, 16});
    url_tessaro->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont linkFont = formFont();
    linkFont.setUnderline(true);
    url_tessaro->setFont(linkFont);
    QPalette linkPalette = url_tessaro->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    url_tessaro->setPalette(linkPalette);
    url_tessaro->setCursor(Qt::PointingHandCursor);
    url_tessaro->installEventFilter(this);

    // The stock OK button carries the style's check-mark glyph beside its caption.
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                              QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(168, 95, 120, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);

    Label3 = createLabel(this, "Label3", {152, 144, 3, 16});
    Label3->hide();
}

void TForm3::FormShow()
{
    Label8->setText(QString::fromUtf8(CreditText));
    url_tessaro->setText(m_homePageUrl);
    fitLinkToText();
    BitBtn1->setFocus();
}

// The link label sizes itself to its text and, being right-aligned, keeps its right edge, so a long
// address grows to the left instead of being cut off.
void TForm3::fitLinkToText()
{
    const QRect place = url_tessaro->geometry();
    const QSize text = url_tessaro->sizeHint();
    url_tessaro->setGeometry(place.right() + 1 - text.width(), place.top(), text.width(),
                             text.height());
}

void TForm3::url_programClick(QObject *sender)
{
    const auto *label = qobject_cast<const QLabel *>(sender);
    orvin::openWithDesktop(label ? label->text() : m_homePageUrl); // failures go unreported
}

void TForm3::setVisible(bool visible)
{
    // QDialog centres itself over its parent only while the window counts as never moved;
    // clearing the mark centres it again at every showing.
    if (visible)
        setAttribute(Qt::WA_Moved, false);
    QDialog::setVisible(visible);
}

void TForm3::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    // A click is a left press and release on the link; releasing elsewhere cancels it.
    if (watched == url_tessaro && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            url_tessaro->rect().contains(mouse->position().toPoint())) {
            url_programClick(watched);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
