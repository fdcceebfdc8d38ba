/*
 * Loads a shared library with dlopen and looks up its symbols, keeping the reason for the latest
 * failure in Why.
 */
#include "platform/shared_library.h"

#include <dlfcn.h>

namespace pd {

TSharedLibrary::TSharedLibrary(const char* soname) : Name(soname) {
  Handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!Handle) {
    const char* why = dlerror();
    Why = why ? why : Name + ": cannot be loaded";
  }
}

void* TSharedLibrary::Find(const char* symbol) {
  if (!Handle) return nullptr;
  // Clears any pending loader error before the lookup.
  dlerror();
  void* address = dlsym(Handle, symbol);
  if (!address) Why = Name + ": no " + symbol;
  return address;
}

}  // namespace pd
