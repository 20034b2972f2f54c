#include "system/curl_library.h"

#include "system/loaded_library.h"

#include <dlfcn.h>

namespace orvin {
namespace {

// The soname of Debian's libcurl4 (OpenSSL flavour), the library curl.h describes.
constexpr const char *CurlSoname = "libcurl.so.4";

CurlLibrary *load()
{
    void *library = dlopen(CurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    static CurlLibrary curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete = resolve(library, "curl_global_init", globalInit) &&
                          resolve(library, "curl_easy_init", curl.easyInit) &&
                          resolve(library, "curl_easy_setopt", curl.easySetopt) &&
                          resolve(library, "curl_easy_perform", curl.easyPerform) &&
                          resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                          resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          resolve(library, "curl_easy_strerror", curl.easyStrerror) &&
                          resolve(library, "curl_share_init", curl.shareInit) &&
                          resolve(library, "curl_share_setopt", curl.shareSetopt) &&
                          resolve(library, "curl_share_cleanup", curl.shareCleanup);
    // curl_global_init is not safe to race; the static below runs it once, under its guard.
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr; // the library stays loaded: other parts of the process may share it
    return &curl;
}

} // namespace

const CurlLibrary *curlLibrary()
{
    static const CurlLibrary *const library = load();
    return library;
}

} // namespace orvin
