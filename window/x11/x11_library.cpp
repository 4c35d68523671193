#include "window/x11/x11_library.h"

#include <dlfcn.h>

namespace kinlist {
namespace {

std::optional<X11Library> loaded;
bool tried = false;

}  // namespace

std::optional<X11Library> load_x11_library_from(const char* file) {
  // RTLD_LOCAL: its names stay out of the program's own. The library stays
  // loaded for the rest of the run, as the connection may.
  void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  X11Library library;
  bool found = true;
#define KINLIST_X11_LOOK_UP(name)                                             \
  library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  found = found && library.name != nullptr;
  KINLIST_X11_FUNCTIONS(KINLIST_X11_LOOK_UP)
#undef KINLIST_X11_LOOK_UP
  if (!found) {
    ::dlclose(handle);
    return std::nullopt;
  }
  return library;
}

const X11Library* load_x11_library() {
  if (!tried) {
    tried = true;
    loaded = load_x11_library_from("libX11.so.6");
  }
  return loaded ? &*loaded : nullptr;
}

const X11Library& x11() { return *loaded; }

}  // namespace kinlist
