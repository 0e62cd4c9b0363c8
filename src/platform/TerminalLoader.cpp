#include <dlfcn.h>

#include <cerrno>
#include <string>

#include "platform/Paths.h"
#include "platform/TerminalModule.h"

namespace {

// Set once, before the terminal starts.
const TerminalModuleRecord* Module = nullptr;

// The module beside the program (the build tree), else where it is
// installed; the reason of the last place tried when neither loads.
bool LoadTerminalModule(Failure& failure) {
  if (Module != nullptr)
    return true;
  std::string own = OwnDirectory();
  std::string reason = "the program's directory cannot be read";
  for (const char* place : {TerminalModuleFile, InstalledTerminalModule}) {
    if (own.empty())
      break;
    std::string path = own + place;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      const char* why = dlerror();
      reason = why != nullptr ? why : path;
      continue;
    }
    void* record = dlsym(library, TerminalModuleSymbol);
    if (record == nullptr) {
      const char* why = dlerror();
      reason = why != nullptr ? why : path;
      dlclose(library);
      continue;
    }
    Module = static_cast<const TerminalModuleRecord*>(record);
    return true;
  }
  failure = {ELIBACC, "terminal module: " + reason};
  return false;
}

}  // namespace

bool LoadAndStartTerminal(TerminalDevice device, Failure& failure) {
  return LoadTerminalModule(failure) && Module->StartTerminal(device, failure);
}
