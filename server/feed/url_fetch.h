#pragma once

#include <string>

namespace orvin::feed {

// True for the http:// and https:// addresses that fetchUrl handles.
bool isHttpAddress(const std::string &input);

// The body of an http(s) GET, following redirects. Throws FeedError when the server cannot be
// reached, stalls, or answers with a status of 400 or above.
std::string fetchUrl(const std::string &url);

} // namespace orvin::feed
