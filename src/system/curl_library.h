#pragma once

#include <curl/curl.h>

namespace orvin {

// libcurl's entry points, from the library loaded at the first transfer. Linking libcurl would
// load it and the twenty-odd libraries it pulls in (TLS, Kerberos, LDAP, SSH) at every start of
// the calculator, though it downloads at most once in eight hours.
struct CurlLibrary
{
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_perform) easyPerform;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_share_init) shareInit;
    decltype(&curl_share_setopt) shareSetopt;
    decltype(&curl_share_cleanup) shareCleanup;
};

// The loaded and globally initialised library; nullptr when it cannot be loaded or initialised.
// Loads once per process; safe to call from any thread.
const CurlLibrary *curlLibrary();

} // namespace orvin
