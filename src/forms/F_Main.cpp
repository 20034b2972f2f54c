/*
 * Builds the converter window, brings its rates and banner up to date and recalculates one amount
 * whenever the other or a currency changes. The constructor creates the controls, binds the
 * handlers and then runs FormCreate, which refreshes the files, loads the rates into rate_list and
 * fills both pickers from it. After that the window is driven by signals: the amount field entered
 * last sets from_ed2, and ed1Change reads that flag to choose the direction. Files, addresses and
 * the clock for the age checks come from m_environment.
 */
#include "F_Main.h"

#include "U_Data.h"
#include "Unit3.h"
#include "amount_field.h"
#include "banner/U_banner.h"
#include "conversion.h"
#include "error_handler.h"
#include "image_list.h"
#include "image_picker.h"
#include "message_dialog.h"
#include "picture.h"
#include "rates_file.h"
#include "server_urls.h"
#include "text_helpers.h"
#include "user_date_format.h"
#include "util/download.h"
#include "util/shell.h"
#include "windows1252.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

using namespace orvin;

namespace {

constexpr auto Caption = "Orvin Währungsrechner";
constexpr auto UpdateLabelPrefix = "Letztes Kurs-Update: ";
constexpr auto NoRatesMessage = "Es wurden keine Umrechnungskurse gefunden!";
constexpr int ShowNormal = 1;
constexpr int CodeRole = ImagePicker::FreeDataRole; // the item's text as Windows-1252 bytes

QString fromWindows1252(const std::string &bytes)
{
    return QString::fromStdString(windows1252ToUtf8(bytes));
}

// Sizes are in pixels because the controls have fixed pixel geometry; point sizes would grow with
// the screen resolution and no longer fit.
QFont fontWithPixelSize(const QString &family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TForm2::Environment TForm2::defaultEnvironment()
{
    // The values follow the field order of Environment; now is left out and keeps its default,
    // nowLocal.
    return {QCoreApplication::applicationFilePath().toStdString(), RatesUrl, BannerBaseUrl,
            HomePageUrl};
}

TForm2::TForm2(const Environment &environment, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_environment(environment)
{
    createControls();
    bindHandlers();
    // Runs last because FormCreate fills controls that createControls must have made. The guard
    // keeps an error in the set-up from leaving the constructor, so the window still comes into
    // being.
    runGuarded([this] { FormCreate(); });
}

TForm2::~TForm2() = default;

void TForm2::createControls()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Orvin Currency Calculator"));
    setFont(fontWithPixelSize(QStringLiteral("Tahoma"), 11));
    setFixedSize(574, 228);
    move(0, 0);

    il_flags = new ImageList(this);
    il_flags->setObjectName(QStringLiteral("il_flags"));
    // The number is padded to two digits, so 7 loads 07.png. The order of the pictures has to
    // match CurrencyIndex, whose result selects the image of a picker item.
    for (int i = 0; i < CurrencyCount; ++i)
        il_flags->add(
            QPixmap(QStringLiteral(":/res/coins/%1.png").arg(i, 2, 10, QLatin1Char('0'))));

    Image3 = new Picture(this);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setPicture(QPixmap(QStringLiteral(":/res/banner_frame.png")));
    Image3->move(48, 8);

    // Lies 4 pixels inside Image3 on both axes and is created after it, so it is stacked on top of
    // the frame.
    Image4 = new Picture(this);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setPicture(QPixmap(QStringLiteral(":/res/banner_stock.png")));
    Image4->setGeometry(52, 12, 468, 60);
    Image4->setCursor(Qt::PointingHandCursor);

    const QFont amountFont = fontWithPixelSize(QStringLiteral("Arial"), 16);
    ed1 = new AmountField(this);
    ed2 = new AmountField(this);
    cur1 = new ImagePicker(this);
    cur2 = new ImagePicker(this);
    const struct
    {
        QWidget *control;
        const char *name;
        const char *accessibleName;
        QRect place;
    } fields[] = {
        {ed1, "ed1", "Betrag 1", {112, 108, 100, 26}},
        {ed2, "ed2", "Betrag 2", {112, 156, 100, 26}},
        {cur1, "cur1", "Währung 1", {224, 106, 240, 30}},
        {cur2, "cur2", "Währung 2", {224, 154, 240, 30}},
    };
    for (const auto &field : fields) {
        field.control->setObjectName(QString::fromUtf8(field.name));
        field.control->setAccessibleName(QString::fromUtf8(field.accessibleName));
        field.control->setFont(amountFont);
        field.control->setGeometry(field.place);
    }
    cur1->setImages(il_flags);
    cur2->setImages(il_flags);
    // Each call places its second control right after its first, so the calls follow the chain:
    // both amounts, then both pickers.
    setTabOrder(ed1, ed2);
    setTabOrder(ed2, cur1);
    setTabOrder(cur1, cur2);

    lab_update = new QLabel(QStringLiteral("Last update: "), this);
    lab_update->setObjectName(QStringLiteral("lab_update"));
    QPalette grey = lab_update->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    lab_update->setPalette(grey);
    lab_update->move(8, 210);
    lab_update->adjustSize();

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAccessibleName(QStringLiteral("Über"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIcon(QIcon(QStringLiteral(":/res/speed_button_glyph.png")));
    SpeedButton1->setIconSize(QSize(40, 32));
    SpeedButton1->setGeometry(520, 180, 46, 41);
}

void TForm2::bindHandlers()
{
    // One handler serves both fields. It does not ask which one sent the signal but relies on
    // from_ed2, set when a field is entered.
    for (AmountField *field : {ed1, ed2})
        connect(field, &AmountField::changed, this, &TForm2::ed1Change);
    for (ImagePicker *picker : {cur1, cur2})
        connect(picker, &ImagePicker::changed, this,
                [this] { runGuarded([this] { ed1Change(); }); });
    connect(ed1, &AmountField::entered, this, &TForm2::ed1Enter);
    connect(ed2, &AmountField::entered, this, &TForm2::ed2Enter);
    connect(Image4, &Picture::clicked, this, &TForm2::Image4Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
}

// The set-up sequence; an error ends it and the window shows what the completed steps left.
void TForm2::FormCreate()
{
    setWindowTitle(QString::fromUtf8(Caption));
    rate_list = std::make_unique<RatesTable>();
    // Refreshing comes before loading so that rates fetched now are used in this session. An error
    // that escapes here skips all later steps, including the load.
    RefreshData();
    loadRates();
    // The first conversion goes from ed1 to ed2.
    from_ed2 = false;
    ed1Change();
    showUpdateTime();
    drawCachedBanner();
}

std::filesystem::path TForm2::ratesFile() const
{
    return ratesFilePath(m_environment.programFile);
}

std::filesystem::path TForm2::bannerFile() const
{
    return BannerFileName(m_environment.programFile);
}

bool TForm2::RefreshData()
{
    // Runs outside the inner guard, so an error here also skips the banner. The result speaks for
    // the rates alone.
    const bool refreshed = refreshRates();
    // The banner is decoration: its errors are shown but never keep the rates from loading.
    runGuarded([this] { refreshBanner(); });
    return refreshed;
}

bool TForm2::refreshRates()
{
    if (!isOlderThanEightHours(RatesFileDate(ratesFile()), m_environment.now()))
        return false;
    return DownloadFile(m_environment.ratesUrl, ratesFile(),
                        [](const std::filesystem::path &received) {
                            // Applies the same rule for a readable rate as the later lookup, so a
                            // single row without "=" is enough to reject the received file.
                            return isRatesFileBody(readFileBytes(received));
                        });
}

void TForm2::refreshBanner()
{
    if (BannerIsStale(bannerFile(), m_environment.now()))
        FetchBanner(m_environment.bannerBaseUrl, bannerFile());
}

void TForm2::loadRates()
{
    if (!std::filesystem::is_regular_file(ratesFile())) { // a folder in its place counts as none
        showPlainMessage(QString::fromUtf8(NoRatesMessage));
        // Without load even the base row is absent: the table and both pickers stay empty, and
        // ed1Change returns early. The set-up itself goes on.
        return;
    }
    rate_list->load(readFileBytes(ratesFile())); // reads first, so a failure leaves it empty
    FillCurrencyBoxes();
}

void TForm2::FillCurrencyBoxes()
{
    for (std::size_t row = 0; row < rate_list->count(); ++row) {
        // Both pickers get the same rows in the same order, so an item index equals the table row
        // and means the same currency in either picker. CodeOfItem depends on this. Items are
        // added without clearing earlier ones, so this is meant to follow a single load.
        for (ImagePicker *picker : {cur1, cur2}) {
            const std::string code = rate_list->name(row);
            const int idx = CurrencyIndex(code);
            const std::string text = code + ' ' + CurrencyName(idx);
            const int item = picker->addImageItem(fromWindows1252(text), idx);
            // The bytes are kept beside the converted display text so that the code taken from
            // them matches the table's names byte for byte.
            picker->setItemData(item, QByteArray::fromStdString(text), CodeRole);
        }
    }
    // Starts with the base row EUR on one side and the first row of the file on the other.
    cur1->setItemIndex(0);
    cur2->setItemIndex(1);
}

void TForm2::showUpdateTime()
{
    lab_update->setText(QString::fromUtf8(UpdateLabelPrefix) +
                        formatUserDateTime(ratesFileShownDate(ratesFile())));
    // No layout manages the label, so it must be resized by hand or the new text would be cut off
    // at the old width.
    lab_update->adjustSize();
}

void TForm2::drawCachedBanner()
{
    // Drawing starts from a copy of the picture now shown; when DrawBanner returns false the copy
    // is dropped and the stock banner stays.
    QImage canvas = Image4->pixmap().toImage();
    if (DrawBanner(canvas, bannerFile()))
        Image4->setPicture(QPixmap::fromImage(canvas));
}

// A picker without a selection (no rates, or a table of one row) has no currency to convert
// from or to: the conversion then leaves both amounts as they are.
void TForm2::ed1Change()
{
    // The field entered last is the source and the other is overwritten. After entering ed2,
    // typing there rewrites ed1, and so does a later change in either picker.
    AmountField *source = from_ed2 ? ed2 : ed1;
    AmountField *target = from_ed2 ? ed1 : ed2;
    const ImagePicker *sourcePicker = from_ed2 ? cur2 : cur1;
    const ImagePicker *targetPicker = from_ed2 ? cur1 : cur2;
    if (sourcePicker->itemIndex() < 0 || targetPicker->itemIndex() < 0)
        return;

    const double amount = toDouble(source->value());
    const std::string toCode = CodeOfItem(targetPicker->itemIndex());
    const std::string fromCode = CodeOfItem(sourcePicker->itemIndex());
    target->setValue(ConvertAmount(fromCode, toCode, amount));
}

std::string TForm2::CodeOfItem(int index) const
{
    // Reading cur1 is right for items of cur2 as well, as both lists are filled alike.
    const std::string text = cur1->itemData(index, CodeRole).toByteArray().toStdString();
    // Positions count from 1 and 0 means not found: in "USD US-Dollar" the blank is at 4, so 3
    // characters are copied, giving "USD".
    const int blank = FindFrom(" ", text, 1, true);
    return blank > 0 ? CopyPart(text, 1, blank - 1) : text;
}

double TForm2::ConvertAmount(const std::string &fromCode, const std::string &toCode,
                             double amount) const
{
    // The qualifier is needed: inside the class the plain name finds the member, which hides the
    // namespace function despite the using directive.
    return orvin::ConvertAmount(*rate_list, fromCode, toCode, amount);
}

void TForm2::Image4Click()
{
    ShellOpen(m_environment.homePageUrl, "", ShowNormal);
}

void TForm2::SpeedButton1Click()
{
    // The pointer is null until setAboutWindow is called; until then a click does nothing. exec
    // blocks here until the dialog is closed.
    if (m_aboutWindow)
        m_aboutWindow->exec();
}
