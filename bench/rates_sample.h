#pragma once

#include <string_view>

// The euro reference rates of 28 May 2026 in rates-file form, padded to 36 rows with retired
// currencies, as a server would deliver them.
inline constexpr std::string_view RatesSample =
    "USD=1.1617\r\nJPY=185.24\r\nCZK=24.293\r\nDKK=7.4729\r\nGBP=0.86665\r\nHUF=355.28\r\n"
    "PLN=4.2335\r\nRON=5.2481\r\nSEK=10.8215\r\nCHF=0.9167\r\nISK=143.20\r\nNOK=10.7940\r\n"
    "TRY=53.3213\r\nAUD=1.6318\r\nBRL=5.8928\r\nCAD=1.6094\r\nCNY=7.8762\r\nHKD=9.1015\r\n"
    "IDR=20737.51\r\nILS=3.2955\r\nINR=111.1705\r\nKRW=1745.84\r\nMXN=20.2002\r\nMYR=4.6212\r\n"
    "NZD=1.9713\r\nPHP=71.510\r\nSGD=1.4865\r\nTHB=37.988\r\nZAR=18.9939\r\nCYP=0.585274\r\n"
    "EEK=15.6466\r\nLTL=3.4528\r\nLVL=0.702804\r\nMTL=0.4293\r\nSIT=239.64\r\nSKK=30.126\r\n";
