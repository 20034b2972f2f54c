#pragma once

#include <QImage>

namespace orvin::pictures {

// The 24-bit stock banner shown until a banner has been fetched.
QImage stockBanner(int scale = 1);

// The advertising banners the maker's web server hands out, numbered from 1.
QImage currencyCalculatorBanner();
QImage freewareCollectionBanner();
QImage unitCalculatorBanner();

} // namespace orvin::pictures
