#pragma once

#include "date_time.h"
#include "rates_table.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QToolButton;

namespace orvin {
class AmountField;
class ImageList;
class ImagePicker;
class Picture;
} // namespace orvin

class TForm3;

// The calculator's main window: two amount fields with a currency picker each, the banner, the
// about button and the time of the last rates update. Creating it runs the set-up sequence.
class TForm2 : public QWidget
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
        std::function<orvin::TDateTime()> now = orvin::nowLocal;
    };
    static Environment defaultEnvironment();

    explicit TForm2(const Environment &environment = defaultEnvironment(),
                    QWidget *parent = nullptr);
    ~TForm2() override;

    void setAboutWindow(TForm3 *aboutWindow) { m_aboutWindow = aboutWindow; }

    // Handlers, bound to the controls in the constructor.
    void ed1Change();
    void ed1Enter() { from_ed2 = false; }
    void ed2Enter() { from_ed2 = true; }
    void Image4Click();
    void SpeedButton1Click();
    void btn_closeClick() { close(); }
    void btn_minimizeClick() { showMinimized(); }

    std::string CodeOfItem(int index) const;
    double ConvertAmount(const std::string &fromCode, const std::string &toCode,
                         double amount) const;
    bool RefreshData();
    void FillCurrencyBoxes();

private:
    void createControls();
    void bindHandlers();
    void FormCreate();
    bool refreshRates();
    void refreshBanner();
    void loadRates();
    void showUpdateTime();
    void drawCachedBanner();
    std::filesystem::path ratesFile() const;
    std::filesystem::path bannerFile() const;

    Environment m_environment;
    std::unique_ptr<orvin::RatesTable> rate_list;
    bool from_ed2 = false;
    TForm3 *m_aboutWindow = nullptr;

    orvin::Picture *Image3 = nullptr;
    orvin::Picture *Image4 = nullptr;
    orvin::AmountField *ed1 = nullptr;
    orvin::AmountField *ed2 = nullptr;
    orvin::ImagePicker *cur1 = nullptr;
    orvin::ImagePicker *cur2 = nullptr;
    QLabel *lab_update = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    orvin::ImageList *il_flags = nullptr;
};
