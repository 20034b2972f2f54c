#pragma once

#include "banner/banner.h"
#include "core/date_time.h"
#include "core/rates_table.h"
#include "forms/program_places.h"

#include <QWidget>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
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
// then runs the start-up sequence.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // Where the window finds its files, its server and the time the files' age is taken against;
    // the defaults are the shipped ones.
    struct Environment
    {
        orvin::ProgramPlaces places;
        orvin::ServerAddresses server;
        std::function<orvin::Instant()> now = std::chrono::system_clock::now;
        // All downloads of a start share one deadline, counted from its first request; when a
        // transfer runs out of time the start makes no further request.
        std::chrono::milliseconds downloadTime{15000};
        // 100,000 rows take about 2 MB.
        std::uint64_t maxRatesBytes = 8 << 20;
        // The banner's size limits; the deadline is the start's.
        orvin::BannerLimits bannerLimits{};
        // Part files and banner count files a killed start left are removed at the next start
        // once they are this old: any start still writing one has long reached its deadline.
        std::chrono::seconds leftoverAge{600};
    };
    // The running program's places, fetching from server (scheme, host, optional port).
    static Environment defaultEnvironment(const std::string &server);

    explicit MainWindow(const Environment &environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence, run once before the window is shown; an error ends it, is shown, and
    // the window keeps what the completed steps left.
    void start();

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
    void prepareDataFolder();
    void chooseRatesFile();
    void removeLeftovers();
    void refreshFromServer();
    void refreshRates(std::chrono::steady_clock::time_point deadline);
    void refreshBanner(std::chrono::steady_clock::time_point deadline);
    void loadRates();
    void fillCurrencyPickers();
    void showUpdateTime();
    void drawCachedBanner();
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

    Environment m_environment;
    // The rates file the window reads: its own, or while it has none in an unwritable data
    // folder, the starter rates.
    std::filesystem::path m_ratesFile;
    orvin::RatesTable m_rates;
    bool m_dataFolderWritable = true;
    Side m_source = Side::Upper;
    AboutDialog *m_aboutDialog = nullptr;

    orvin::Picture *m_bannerFrame = nullptr;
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
