#pragma once
// The print desk's price of a design: a fixed handling part plus the plastic,
// which grows with the volume, so with the cube of the scale:
//   price = 4.90 + 0.30 x volume_cm3 x scale^3   (EUR, rounded to the cent)
#include <string>

namespace glz::portal {

inline constexpr double kPrintHandlingEur = 4.90;
inline constexpr double kPrintEurPerCm3 = 0.30;
inline constexpr const char* kPrintCurrency = "EUR";

double printPrice(double volumeCm3, double scale);
// "12.34": two decimals, "." as decimal point.
std::string formatPrice(double price);

}  // namespace glz::portal
