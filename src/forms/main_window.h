#pragma once

#include "core/conversion_state.h"
#include "platform/compositor_frames.h"
#include "startup/startup_report.h"

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace orvin {

class AboutDialog;
class AmountField;
class Announcer;
class FlatButton;
class ImageList;
class ImagePicker;
class Picture;

// The calculator's main window: two amount fields with a currency picker each, the banner, the
// about button and the time of the last rates update. Creating it builds the controls; start()
// then shows what the start-up reports.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // homePage is where the banner leads; frames says who draws this window's frame and the
    // about window's.
    explicit MainWindow(std::string homePage, QWidget *parent = nullptr,
                        WindowFrames frames = WindowFrames::ByDesktop);
    ~MainWindow() override;

    // Shows what the start-up reports: its messages, the rates in the pickers with the first
    // conversion, the update time and the cached banner; run once before the window is shown. An
    // error ends it, is shown, and the window keeps what the completed steps left.
    void start(StartupReport report);

    // The about window F1 and the about button show; without one given, the window makes its own
    // at the first showing, as most starts never show it.
    void setAboutDialog(AboutDialog *aboutDialog) { m_aboutDialog = aboutDialog; }

protected:
    void changeEvent(QEvent *event) override;

private:
    using Side = ConversionState::Side;

    void createControls();
    void makeAccessible();
    void nameAmountField(AmountField *field, const ImagePicker *picker,
                         const QString &nameWithoutCurrency);
    void colourUpdateLabel();
    void bindHandlers();
    void showStartup(StartupReport &report);
    // Shows the error, if there is one; true then.
    static bool shownAsError(const std::optional<std::string> &error);
    void takeRates(StartupReport &report);
    void fillCurrencyPickers(const RatesTable &rates);
    void showUpdateTime(SerialDateTime writtenDate);
    void tellRatesAge(const StartupReport &report);
    void drawCachedBanner(const StartupReport &report);
    AmountField *amountField(Side side) const;
    ImagePicker *currencyPicker(Side side) const;
    // The code of the picker's selected item; none without a selection.
    std::optional<std::string> selectedCode(const ImagePicker *picker) const;
    // Shows the amount a conversion gave back and returns what a screen reader is told of it:
    // "Ergibt" with the field's new amount and currency; empty when the field's text stayed.
    QString showResult(const std::optional<ConversionState::Result> &result);
    void announce(const QString &message);
    void convertOnAmountEdit(Side side);
    void convertOnPicking(Side side);
    void openHomePage();
    void showAboutDialog();

    const std::string m_homePage;
    const WindowFrames m_frames;
    ConversionState m_conversion;
    // The currency code of each picker item, taken as the pickers are filled.
    std::vector<std::string> m_itemCodes;
    // The rates are behind the ECB's publications: the update label warns.
    bool m_oldRates = false;
    AboutDialog *m_aboutDialog = nullptr;

    Picture *m_banner = nullptr;
    AmountField *m_amount1 = nullptr;
    AmountField *m_amount2 = nullptr;
    ImagePicker *m_currency1 = nullptr;
    ImagePicker *m_currency2 = nullptr;
    QLabel *m_updateLabel = nullptr;
    FlatButton *m_aboutButton = nullptr;
    ImageList *m_coinImages = nullptr;
    Announcer *m_announcer = nullptr;
};

} // namespace orvin
