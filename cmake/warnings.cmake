# One place for the compiler warnings of every target.
function(kinlist_add_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(KINLIST_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
