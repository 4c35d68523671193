#include "run/leftover_files.h"

#include <algorithm>
#include <string_view>

#include "host/file_system.h"
#include "pages/working_files.h"

namespace kinlist {

bool is_run_leftover(const std::string& name) {
  return name.starts_with(temporary_prefix(index_file_name)) ||
         name.starts_with(temporary_prefix(gedcom_file_name)) ||
         name.starts_with(interpreter_temporary_prefix);
}

std::optional<long> leftover_writer(const std::string& name) {
  for (const std::string& prefix :
       {temporary_prefix(index_file_name), temporary_prefix(gedcom_file_name),
        std::string(interpreter_temporary_prefix)}) {
    if (name.starts_with(prefix))
      return temporary_writer(std::string_view(name).substr(prefix.size()));
  }
  return std::nullopt;
}

bool is_chart_leftover(const std::string& name) {
  std::string_view rest = name;
  if (!rest.starts_with(chart_temporary_prefix)) return false;
  rest.remove_prefix(std::string_view(chart_temporary_prefix).size());
  if (rest.ends_with(chart_replaced_suffix)) {
    rest.remove_suffix(std::string_view(chart_replaced_suffix).size());
  }
  return !rest.empty() &&
         std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace kinlist
