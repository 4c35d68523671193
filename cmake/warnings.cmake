# One place for the compiler warnings of every target.
function(kinlist_add_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
  # GCC 12 reports -Wrestrict for std::string concatenation at -O3, where no
  # overlap can occur, and -Wmaybe-uninitialized for the std::string members
  # of a value-initialised aggregate pushed into a vector (known false
  # positives of that release); -Wuninitialized stays, and so do Clang's
  # checks of the same.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
  if(KINLIST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
