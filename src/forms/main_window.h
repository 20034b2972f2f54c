#pragma once

#include "core/rates_table.h"
#include "startup/startup_report.h"

#include <QWidget>
#include <filesystem>
#include <string>

class QLabel;

namespace orvin {
class AmountField;
class Announcer;
class FlatButton;
class ImageList;
class ImagePicker;
class Picture;
} // namespace orvin

class AboutDialog;

// The calculator's main window: two amount fields with a currency picker each, the banner, the
// about button and the time of the last rates update. Creating it builds the controls; start()
// then shows what the start-up reports.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // homePage is where the banner leads.
    explicit MainWindow(std::string homePage, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Shows the start-up's messages, then loads the rates file and draws the banner cache it
    // names; run once before the window is shown. An error ends it, is shown, and the window
    // keeps what the completed steps left.
    void start(const orvin::StartupReport &report);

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
    void nameAmountField(orvin::AmountField *field, const orvin::ImagePicker *picker,
                         const QString &nameWithoutCurrency);
    void colourUpdateLabel();
    void bindHandlers();
    void showStartupMessages(const orvin::StartupReport &report);
    void loadRates();
    void fillCurrencyPickers();
    void showUpdateTime();
    void drawCachedBanner(const std::filesystem::path &cache);
    // The conversion's fields and pickers, from the source side to the other.
    struct Direction
    {
        orvin::AmountField *source;
        orvin::AmountField *target;
        const orvin::ImagePicker *sourcePicker;
        const orvin::ImagePicker *targetPicker;
    };
    Direction direction() const;
    // Converts the source amount into the other field; true when that field's text changed.
    bool convert();
    // The result as a screen reader is told it: "Ergibt" with the other field's amount and
    // currency.
    QString resultMessage() const;
    void announce(const QString &message);
    void convertOnAmountChange(orvin::AmountField *field);
    void convertOnPicking(const orvin::ImagePicker *picker);
    std::string currencyCodeAt(int index) const;
    void openHomePage();
    void showAboutDialog();

    const std::string m_homePage;
    // The rates file the start-up named.
    std::filesystem::path m_ratesFile;
    orvin::RatesTable m_rates;
    Side m_source = Side::Upper;
    AboutDialog *m_aboutDialog = nullptr;

    orvin::Picture *m_banner = nullptr;
    orvin::AmountField *m_amount1 = nullptr;
    orvin::AmountField *m_amount2 = nullptr;
    orvin::ImagePicker *m_currency1 = nullptr;
    orvin::ImagePicker *m_currency2 = nullptr;
    QLabel *m_updateLabel = nullptr;
    orvin::FlatButton *m_aboutButton = nullptr;
    orvin::ImageList *m_coinImages = nullptr;
    orvin::Announcer *m_announcer = nullptr;
};
