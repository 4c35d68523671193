#include "run/messages.h"

namespace kinlist {

std::string pages_left_out_message(int left_out) {
  return " " + std::to_string(left_out) + (left_out == 1 ? " page was" : " pages were") +
         " left out: the index holds at most 601 pages.";
}

}  // namespace kinlist
