#include "run/leftover_files.h"

#include "host/file_system.h"
#include "pages/working_files.h"

namespace kinlist {

bool is_run_leftover(const std::string& name) {
  return name.starts_with(temporary_prefix(index_file_name)) ||
         name.starts_with(temporary_prefix(gedcom_file_name)) ||
         name.starts_with(interpreter_temporary_prefix);
}

}  // namespace kinlist
