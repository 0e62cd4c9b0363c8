// Put before the program with LD_PRELOAD, this makes a machine without
// cairo: the program's dlopen of it fails as it does when the library is
// not installed.
#include <dlfcn.h>

#include <cstring>

extern "C" void* dlopen(const char* file, int mode) {
  using DlopenFunction = void* (*)(const char*, int);
  static DlopenFunction next = [] {
    DlopenFunction function = nullptr;
    void* address = dlsym(RTLD_NEXT, "dlopen");
    std::memcpy(&function, &address, sizeof function);
    return function;
  }();
  if (file != nullptr && std::strstr(file, "libcairo") != nullptr)
    file = "/nonexistent/libcairo.so.2";
  return next(file, mode);
}
