#include "forms/main_window.h"

#include "banner/banner_drawing.h"
#include "banner/banner_frame.h"
#include "core/currency_catalogue.h"
#include "core/names_and_places.h"
#include "core/picker_item.h"
#include "core/windows1252.h"
#include "forms/about_dialog.h"
#include "platform/error_handler.h"
#include "platform/fixed_window_size.h"
#include "platform/open_with_desktop.h"
#include "platform/user_date_format.h"
#include "platform/window_fonts.h"
#include "widgets/amount_field.h"
#include "widgets/announcer.h"
#include "widgets/close_action.h"
#include "widgets/flat_button.h"
#include "widgets/image_list.h"
#include "widgets/image_picker.h"
#include "widgets/message_dialog.h"
#include "widgets/own_frame.h"
#include "widgets/picture.h"
#include "widgets/readable_colours.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <utility>

namespace orvin {

namespace {

constexpr auto UpdateLabelPrefix = "Letztes Kurs-Update: ";
constexpr auto RatesDayDescription = "Umrechnungskurse vom %1.";
constexpr auto OldRatesDescription = "Die Umrechnungskurse sind vom %1 und %2 Tage alt.";
constexpr auto FailedRefreshDescription = " Die Aktualisierung vom Server ist nicht gelungen.";
constexpr auto NoNewerRatesDescription = " Der Server hat keine neueren.";
constexpr auto NoRatesMessage = "Es wurden keine Umrechnungskurse gefunden!";
constexpr auto UnwritableDataFolderMessage =
    "In den Datenordner %1 kann nicht geschrieben werden. Die Umrechnungskurse werden nicht "
    "aktualisiert.";
constexpr auto AboutButtonName = "Über %1";
constexpr auto BannerName = "Werbebanner";
constexpr auto BannerDescription = "Öffnet die Homepage %1";
constexpr auto AmountNameWithCurrency = "Betrag in %1";
constexpr auto ResultAnnouncement = "Ergibt %1 %2";
constexpr auto StockBanner = ":/res/banner_stock.png";

QFont formFont()
{
    return windowFont(QStringLiteral("Tahoma"), 11);
}

// The currency's name as its picker item shows it, after the code.
QString currencyNameOf(const ImagePicker *picker)
{
    const QString text = picker->currentText();
    return text.mid(text.indexOf(QLatin1Char(' ')) + 1);
}

QString fromWindows1252(const std::string &bytes)
{
    return QString::fromStdString(windows1252ToUtf8(bytes));
}

} // namespace

MainWindow::MainWindow(std::string homePage, QWidget *parent, WindowFrames frames)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_homePage(std::move(homePage)), m_frames(frames)
{
    {
        // The title bar and message boxes keep the desktop's font.
        const ScopedApplicationFont whileBuilt(formFont());
        createControls();
    }
    makeAccessible();
    bindHandlers();
    closeAction(*this);
    if (frames == WindowFrames::ByProgram)
        drawOwnFrame(*this);
    keepFixedSizeOnWayland(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    setObjectName(QStringLiteral("Form2"));
    setFont(formFont());
    setFixedSize(574, 228);
    move(0, 0);

    m_coinImages = new ImageList(this);
    m_coinImages->setObjectName(QStringLiteral("il_flags"));
    for (int i = 0; i < CurrencyCount; ++i)
        m_coinImages->addFile(QStringLiteral(":/res/coins/%1.png").arg(i, 2, 10, QLatin1Char('0')));

    auto *bannerFrame = new BannerFrame(this);
    bannerFrame->setObjectName(QStringLiteral("Image3"));
    bannerFrame->move(48, 8);

    m_banner = new Picture(this);
    m_banner->setObjectName(QStringLiteral("Image4"));
    m_banner->setGeometry(52, 12, BannerWidth, BannerHeight); // its picture comes with start()
    m_banner->setCursor(Qt::PointingHandCursor);

    const QFont amountFont = windowFont(QStringLiteral("Arial"), 16);
    m_amount1 = new AmountField(this);
    m_amount2 = new AmountField(this);
    m_currency1 = new ImagePicker(this);
    m_currency2 = new ImagePicker(this);
    const struct
    {
        QWidget *control;
        const char *name;
        QRect place;
    } fields[] = {
        {m_amount1, "ed1", {112, 108, 100, 26}},
        {m_amount2, "ed2", {112, 156, 100, 26}},
        {m_currency1, "cur1", {224, 106, 240, 30}},
        {m_currency2, "cur2", {224, 154, 240, 30}},
    };
    for (const auto &field : fields) {
        field.control->setObjectName(QString::fromUtf8(field.name));
        field.control->setFont(amountFont);
        field.control->setGeometry(field.place);
    }
    m_currency1->setImages(m_coinImages);
    m_currency2->setImages(m_coinImages);

    m_updateLabel = new QLabel(QStringLiteral("Last update: "), this);
    m_updateLabel->setObjectName(QStringLiteral("lab_update"));
    colourUpdateLabel();
    m_updateLabel->move(8, 210);
    m_updateLabel->adjustSize();

    m_aboutButton = new FlatButton(this);
    m_aboutButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_aboutButton->setIcon(sharpIcon(QStringLiteral(":/res/speed_button_glyph.png")));
    m_aboutButton->setIconSize(QSize(40, 32));
    m_aboutButton->setGeometry(520, 180, 46, 41);
    m_aboutButton->setShortcut(QKeySequence(Qt::Key_F1)); // help key, as desktop programs have it
}

// The four fields come first in the Tab chain, in their order; the about button and the banner
// follow. Names say what each control is; an amount field's name says its currency, following its
// picker. On Linux Qt reads a picker's current item as its name, so its own goes in the
// description.
void MainWindow::makeAccessible()
{
    setTabOrder(m_amount1, m_amount2);
    setTabOrder(m_amount2, m_currency1);
    setTabOrder(m_currency1, m_currency2);
    setTabOrder(m_currency2, m_aboutButton);
    setTabOrder(m_aboutButton, m_banner);
    m_amount1->setFocus(); // taken when the window first becomes active

    const struct
    {
        AmountField *field;
        ImagePicker *picker;
        const char *fieldName; // until its picker has a currency
        const char *pickerName;
    } sides[] = {{m_amount1, m_currency1, "Betrag 1", "Währung des oberen Betrags"},
                 {m_amount2, m_currency2, "Betrag 2", "Währung des unteren Betrags"}};
    for (const auto &side : sides) {
        side.field->setAccessibleName(QString::fromUtf8(side.fieldName));
        side.picker->setAccessibleName(QString::fromUtf8(side.pickerName));
        side.picker->setAccessibleDescription(QString::fromUtf8(side.pickerName));
        connect(side.picker, &QComboBox::currentIndexChanged, this, [this, side] {
            nameAmountField(side.field, side.picker, QString::fromUtf8(side.fieldName));
        });
    }

    m_aboutButton->setAccessibleName(
        QString::fromUtf8(AboutButtonName).arg(QString::fromUtf8(ProgramName)));
    m_banner->makeKeyboardReachable();
    m_banner->setAccessibleName(QString::fromUtf8(BannerName));
    m_banner->setAccessibleDescription(
        QString::fromUtf8(BannerDescription).arg(QString::fromStdString(m_homePage)));
    m_announcer = new Announcer(this);
}

void MainWindow::nameAmountField(AmountField *field, const ImagePicker *picker,
                                 const QString &nameWithoutCurrency)
{
    field->setAccessibleName(
        picker->currentIndex() < 0
            ? nameWithoutCurrency
            : QString::fromUtf8(AmountNameWithCurrency).arg(currencyNameOf(picker)));
}

// Grey on the everyday light palette; on a dark or high-contrast one the palette's text colour.
// Old rates take the warning colour instead.
void MainWindow::colourUpdateLabel()
{
    QPalette colours = m_updateLabel->palette();
    colours.setColor(QPalette::WindowText,
                     m_oldRates ? warningTextColour(palette()) : mutedTextColour(palette()));
    m_updateLabel->setPalette(colours);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        colourUpdateLabel();
    QWidget::changeEvent(event);
}

void MainWindow::bindHandlers()
{
    for (const Side side : {Side::Upper, Side::Lower}) {
        AmountField *field = amountField(side);
        connect(field, &AmountField::edited, this, [this, side] { convertOnAmountEdit(side); });
        connect(field, &AmountField::entered, this, [this, side] { m_conversion.setSource(side); });
        connect(currencyPicker(side), &ImagePicker::changed, this,
                [this, side] { convertOnPicking(side); });
    }
    connect(m_banner, &Picture::clicked, this, &MainWindow::openHomePage);
    // Queued, so whatever pressed the button (a key, the mouse, a screen reader's press action over
    // AT-SPI) is answered before the modal window's own event loop runs: the screen reader would
    // otherwise wait for its answer until the about window closed.
    connect(m_aboutButton, &FlatButton::clicked, this, &MainWindow::showAboutDialog,
            Qt::QueuedConnection);
}

void MainWindow::start(StartupReport report)
{
    setWindowTitle(QString::fromUtf8(ProgramName));
    runGuarded([this, &report] { showStartup(report); });
    if (m_banner->pixmap().isNull()) // no banner cached, or a step before it failed
        m_banner->setPicture(sharpPixmap(QString::fromUtf8(StockBanner)));
}

// The report in its order. An unwritable data folder is reported once. An error the start-up met
// is shown and ends what follows it, but for the banner's, after which the rates still load; a
// failed first conversion ends it too.
void MainWindow::showStartup(StartupReport &report)
{
    if (!report.unwritableDataFolder.empty())
        showPlainMessage(QString::fromUtf8(UnwritableDataFolderMessage)
                             .arg(QString::fromStdString(report.unwritableDataFolder.string())));
    if (shownAsError(report.error))
        return;
    shownAsError(report.bannerError);
    if (shownAsError(report.ratesError))
        return;
    takeRates(report);
    showResult(m_conversion.convert());
    showUpdateTime(report.ratesWrittenDate);
    tellRatesAge(report);
    if (shownAsError(report.bannerCacheError))
        return;
    drawCachedBanner(report);
}

bool MainWindow::shownAsError(const std::optional<std::string> &error)
{
    if (error)
        showError(QString::fromStdString(*error));
    return error.has_value();
}

void MainWindow::takeRates(StartupReport &report)
{
    if (!report.rates) {
        showPlainMessage(QString::fromUtf8(NoRatesMessage));
        return;
    }
    fillCurrencyPickers(*report.rates);
    m_conversion =
        ConversionState(std::move(*report.rates), {selectedCode(m_currency1), m_amount1->value()},
                        {selectedCode(m_currency2), m_amount2->value()});
}

void MainWindow::fillCurrencyPickers(const RatesTable &rates)
{
    for (std::size_t row = 0; row < rates.count(); ++row) {
        const std::string code = rates.name(row);
        const int coin = currencyIndex(code);
        const std::string text = code + ' ' + currencyName(coin);
        m_itemCodes.emplace_back(pickerItemCode(text));
        const QString shown = fromWindows1252(text);
        for (ImagePicker *picker : {m_currency1, m_currency2})
            picker->addImageItem(shown, coin);
    }
    m_currency1->setCurrentIndex(0);
    m_currency2->setCurrentIndex(1);
}

void MainWindow::showUpdateTime(SerialDateTime writtenDate)
{
    m_updateLabel->setText(QString::fromUtf8(UpdateLabelPrefix) + formatUserDateTime(writtenDate));
    m_updateLabel->adjustSize();
}

// The tooltip and the description for a screen reader name the rates' day; for old rates the
// label keeps its text, its colour warns, and they tell the age and what the server said.
void MainWindow::tellRatesAge(const StartupReport &report)
{
    if (!report.ratesAge)
        return;
    const RatesAge &age = *report.ratesAge;
    const QString day =
        QDate(int(age.day.year()), int(unsigned(age.day.month())), int(unsigned(age.day.day())))
            .toString(QStringLiteral("dd.MM.yyyy"));
    QString told = QString::fromUtf8(RatesDayDescription).arg(day);
    if (age.old) {
        told = QString::fromUtf8(OldRatesDescription).arg(day).arg(age.days);
        if (report.ratesRefreshFailed)
            told += QString::fromUtf8(FailedRefreshDescription);
        else if (age.serverHasNoNewer)
            told += QString::fromUtf8(NoNewerRatesDescription);
    }
    m_updateLabel->setToolTip(told);
    m_updateLabel->setAccessibleDescription(told);
    m_oldRates = age.old;
    colourUpdateLabel();
}

// A server's banner has the banner area's pixels: it is drawn over the stock banner at that size,
// also on a screen where the stock banner shows at double resolution. An opaque one, as servers
// send them, hides the stock banner whole, which is then not decoded at all.
void MainWindow::drawCachedBanner(const StartupReport &report)
{
    const std::optional<RgbaImage> &picture = report.banner;
    if (!picture)
        return;
    QImage canvas;
    if (isOpaque(*picture)) {
        canvas = QImage(BannerWidth, BannerHeight, QImage::Format_RGB32);
        canvas.fill(Qt::black);
    } else {
        canvas = pngImage(QString::fromUtf8(StockBanner));
    }
    drawPicture(canvas, *picture);
    m_banner->setPicture(QPixmap::fromImage(canvas));
}

AmountField *MainWindow::amountField(Side side) const
{
    return side == Side::Upper ? m_amount1 : m_amount2;
}

ImagePicker *MainWindow::currencyPicker(Side side) const
{
    return side == Side::Upper ? m_currency1 : m_currency2;
}

// A picker without a selection (no rates, or a table of one row) gives the conversion no
// currency: it then leaves both amounts as they are.
std::optional<std::string> MainWindow::selectedCode(const ImagePicker *picker) const
{
    const int item = picker->currentIndex();
    if (item < 0)
        return std::nullopt;
    return m_itemCodes.at(std::size_t(item));
}

QString MainWindow::showResult(const std::optional<ConversionState::Result> &result)
{
    if (!result)
        return {};
    AmountField *field = amountField(result->side);
    const QString before = field->text();
    field->setValue(result->amount);
    if (field->text() == before)
        return {};
    return QString::fromUtf8(ResultAnnouncement)
        .arg(field->text(), currencyNameOf(currencyPicker(result->side)));
}

// A result changes a field without the focus, which a screen reader would not read, so it is told.
// Not at start-up: the window's opening reads the amounts.
void MainWindow::announce(const QString &message)
{
    if (isVisible() && !message.isEmpty())
        m_announcer->announce(message);
}

// The slots of the controls' changes end a failed conversion here, where it rises, and show its
// error: no exception unwinds through Qt's signal code. A field whose edit was not converted
// reports the same value again.
void MainWindow::convertOnAmountEdit(Side side)
{
    AmountField *field = amountField(side);
    const bool converted = runGuarded([this, side, field] {
        announce(showResult(m_conversion.setAmount(side, field->value())));
    });
    if (!converted)
        field->rejectChange();
}

// Orca does not read a closed picker's new item from Qt 6.4, so the announcement tells it, with
// the result when the conversion changes one.
void MainWindow::convertOnPicking(Side side)
{
    const ImagePicker *picker = currencyPicker(side);
    runGuarded([this, side, picker] {
        const QString picked = picker->currentText();
        const QString result = showResult(m_conversion.setCode(side, selectedCode(picker)));
        announce(result.isEmpty() ? picked : picked + QStringLiteral(", ") + result);
    });
}

void MainWindow::openHomePage()
{
    openWithDesktop(QString::fromStdString(m_homePage));
}

void MainWindow::showAboutDialog()
{
    if (!m_aboutDialog)
        m_aboutDialog = new AboutDialog(QString::fromStdString(m_homePage), this, m_frames);
    m_aboutDialog->exec();
}

} // namespace orvin
