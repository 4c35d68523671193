/*
 * Builds a report from a passed error number, so later calls changing errno do no harm.
 */
#include "cmd/problems.h"

#include <cstring>

namespace kinlist {

std::string system_problem(std::string_view what, std::string_view name, int error_number) {
  std::string text(what);
  text += " \"";
  text += name;
  text += "\": ";
  text += std::strerror(error_number);
  return text;
}

}  // namespace kinlist
