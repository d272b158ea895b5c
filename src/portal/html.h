#pragma once
// Text that goes into the portal's pages. Every text a player or a client
// sent is written through escapeHtml, in element content and in attributes.
#include <string>
#include <string_view>

namespace glz::portal {

std::string escapeHtml(std::string_view text);
// `body` framed as a whole page with the portal's style; `title` is escaped.
std::string htmlPage(std::string_view title, std::string_view body);
// "2027-01-02" in UTC.
std::string utcDate(long long unixSeconds);
// Whether `text` is valid UTF-8 without control characters.
bool cleanUtf8(std::string_view text);

}  // namespace glz::portal
