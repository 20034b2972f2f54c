// Redraws the program's pictures into a directory: orvin-draw-pictures <directory>

#include "banners.h"
#include "coin.h"
#include "logo_mark.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

using namespace orvin::pictures;

constexpr int CoinCount = 36;

// The sides of the program's icon in the desktop's icon theme (hicolor).
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The coins that carry a currency symbol, by image index; the others are plain.
QString coinSymbol(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("€");
    case 1:
        return QStringLiteral("$");
    case 2:
        return QStringLiteral("¥");
    case 7:
        return QStringLiteral("£");
    default:
        return {};
    }
}

bool save(const QImage &image, const QDir &directory, const QString &name)
{
    const QString path = directory.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

bool drawAll(const QDir &out)
{
    if (!out.mkpath(QStringLiteral("coins")) || !out.mkpath(QStringLiteral("server-banners")) ||
        !out.mkpath(QStringLiteral("icons"))) {
        std::fprintf(stderr, "cannot create folders in %s\n", qPrintable(out.path()));
        return false;
    }
    bool ok = true;
    // Each picture the window shows also at double resolution, under Qt's "@2x" name, for
    // screens at 200 %.
    for (int i = 0; i < CoinCount; ++i) {
        const QString name = QStringLiteral("coins/%1").arg(i, 2, 10, QChar('0'));
        ok &= save(coinIcon(coinSymbol(i)), out, name + QStringLiteral(".png"));
        ok &= save(coinIcon(coinSymbol(i), 48), out, name + QStringLiteral("@2x.png"));
    }
    // The program's icon is the euro coin.
    for (int size : IconSizes)
        ok &= save(coinIcon(coinSymbol(0), size), out, QStringLiteral("icons/%1.png").arg(size));
    ok &= save(stockBanner(), out, QStringLiteral("banner_stock.png"));
    ok &= save(stockBanner(2), out, QStringLiteral("banner_stock@2x.png"));
    ok &= save(speedButtonGlyph(), out, QStringLiteral("speed_button_glyph.png"));
    ok &= save(speedButtonGlyph(2), out, QStringLiteral("speed_button_glyph@2x.png"));
    ok &= save(logoImage(48), out, QStringLiteral("logo.png"));
    ok &= save(logoImage(96), out, QStringLiteral("logo@2x.png"));
    ok &= save(currencyCalculatorBanner(), out, QStringLiteral("server-banners/1.png"));
    ok &= save(freewareCollectionBanner(), out, QStringLiteral("server-banners/2.png"));
    ok &= save(unitCalculatorBanner(), out, QStringLiteral("server-banners/3.png"));
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvin-draw-pictures <directory>\n");
        return 2;
    }
    // Drawing needs no screen; the offscreen platform still offers fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return drawAll(QDir(QString::fromLocal8Bit(argv[1]))) ? 0 : 1;
}
