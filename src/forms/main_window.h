#pragma once

#include "core/rates_table.h"
#include "platform/compositor_frames.h"
#include "startup/startup_report.h"

#include <QWidget>
#include <string>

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
    // The amount field the user entered last is the conversion's source.
    enum class Side
    {
        Upper,
        Lower
    };

    void createControls();
    void makeAccessible();
    void nameAmountField(AmountField *field, const ImagePicker *picker,
                         const QString &nameWithoutCurrency);
    void colourUpdateLabel();
    void bindHandlers();
    void showStartupMessages(const StartupReport &report);
    void takeRates(StartupReport &report);
    void fillCurrencyPickers();
    void showUpdateTime(SerialDateTime shownDate);
    void markOldRates(const StartupReport &report);
    void drawCachedBanner(const StartupReport &report);
    // The conversion's fields and pickers, from the source side to the other.
    struct Direction
    {
        AmountField *source;
        AmountField *target;
        const ImagePicker *sourcePicker;
        const ImagePicker *targetPicker;
    };
    Direction direction() const;
    // Converts the source amount into the other field; true when that field's text changed.
    bool convert();
    // The result as a screen reader is told it: "Ergibt" with the other field's amount and
    // currency.
    QString resultMessage() const;
    void announce(const QString &message);
    void convertOnAmountChange(AmountField *field);
    void convertOnPicking(const ImagePicker *picker);
    std::string currencyCodeAt(int index) const;
    void openHomePage();
    void showAboutDialog();

    const std::string m_homePage;
    const WindowFrames m_frames;
    RatesTable m_rates;
    // The rates are older than a week: the update label warns.
    bool m_oldRates = false;
    Side m_source = Side::Upper;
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
