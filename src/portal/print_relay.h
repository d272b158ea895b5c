#pragma once
// The print relay's forwarding: the design form as the game sent it, posted
// on to an outside print service's upload address.
#include <httplib.h>

#include <string>

namespace glz::portal {

struct ForwardAnswer {
  bool ok = false;
  std::string body;   // the service's JSON object (with its "uuid")
  std::string error;  // why not, for the log
};

// `url` is the whole upload address ("https://host/path"). Only the form's
// known parts are passed on.
ForwardAnswer forwardDesign(const std::string& url, const httplib::MultipartFormDataMap& parts);

}  // namespace glz::portal
