#include "portal/print_price.h"

#include <fmt/format.h>

#include <cmath>

namespace glz::portal {

double printPrice(double volumeCm3, double scale) {
  const double raw = kPrintHandlingEur + kPrintEurPerCm3 * volumeCm3 * scale * scale * scale;
  return std::round(raw * 100.0) / 100.0;
}

std::string formatPrice(double price) { return fmt::format("{:.2f}", price); }

}  // namespace glz::portal
