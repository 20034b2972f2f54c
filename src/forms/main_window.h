#pragma once

#include "core/date_time.h"
#include "core/rates_table.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

class QLabel;
class QToolButton;

namespace orvin {
class AmountField;
class ImageList;
class ImagePicker;
class Picture;
} // namespace orvin

class AboutDialog;

// The calculator's main window: two amount fields with a currency picker each, the banner, the
// about button and the time of the last rates update. Creating it runs the start-up sequence.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // Where the window finds its files, its server and the time the files' age is taken against;
    // the defaults are the shipped ones.
    struct Environment
    {
        std::filesystem::path programFile;
        std::string ratesUrl;
        std::string bannerBaseUrl;
        std::string homePageUrl;
        std::function<orvin::Instant()> now = std::chrono::system_clock::now;
        // The folder of rates.dat and the banner cache; empty for a portable program, which keeps
        // them beside the program file.
        std::filesystem::path dataFolder{};
        // The rates a data folder without a rates file starts from; empty for none.
        std::filesystem::path starterRates{};
    };
    static Environment defaultEnvironment();
    // The environment of the program file: an installed one (its starter rates lie in the shared
    // data folder beside its own) keeps its files in userDataFolder/orvin-calc, a portable one
    // beside itself.
    static Environment environmentFor(const std::filesystem::path &programFile,
                                      const std::filesystem::path &userDataFolder);

    explicit MainWindow(const Environment &environment = defaultEnvironment(),
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    void setAboutDialog(AboutDialog *aboutDialog) { m_aboutDialog = aboutDialog; }

private:
    // The amount field the user entered last is the conversion's source.
    enum class Side
    {
        Upper,
        Lower
    };

    void createControls();
    void bindHandlers();
    void runStartup();
    void prepareDataFolder();
    void refreshFromServer();
    void refreshRates();
    void refreshBanner();
    void loadRates();
    void fillCurrencyPickers();
    void showUpdateTime();
    void drawCachedBanner();
    void convert();
    std::string currencyCodeAt(int index) const;
    void openHomePage();
    void showAboutDialog();
    std::filesystem::path ratesFile() const;
    std::filesystem::path bannerCache() const;

    Environment m_environment;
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
    QToolButton *m_aboutButton = nullptr;
    orvin::ImageList *m_coinImages = nullptr;
};
