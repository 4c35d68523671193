#include "host/error_report.h"

#include <cstdlib>

namespace kinlist {

std::string error_number_field(int number) {
  std::string field(1, number < 0 ? '-' : ' ');
  const long magnitude = std::labs(static_cast<long>(number)) % 1000;
  field += static_cast<char>('0' + magnitude / 100);
  field += static_cast<char>('0' + magnitude / 10 % 10);
  field += static_cast<char>('0' + magnitude % 10);
  return field;
}

std::string error_report_text(const RunError& error) {
  return std::string("kinlist: ") + error.what() + "\nRuntime Error " +
         error_number_field(error.number());
}

}  // namespace kinlist
