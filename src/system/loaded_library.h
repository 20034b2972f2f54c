#pragma once

#include <dlfcn.h>

namespace orvin {

// The function or object called name in a library that dlopen opened, as the pointer type it is
// declared with; false when the library has no such symbol.
template <typename Pointer> bool resolve(void *library, const char *name, Pointer &pointer)
{
    pointer = reinterpret_cast<Pointer>(dlsym(library, name));
    return pointer != nullptr;
}

} // namespace orvin
