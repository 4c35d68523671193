# One place for the compiler warnings of every target.
function(kinlist_add_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
  # GCC 12 reports -Wrestrict for std::string concatenation at -O3, where no
  # overlap can occur (a known false positive of that release).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KINLIST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
