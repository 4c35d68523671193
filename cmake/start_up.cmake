# How kinlist and kinlist-cmd are linked, for a short start: a run starts
# kinlist once and kinlist-cmd three times, and on a family of a few hundred
# pages the starts are a sizeable part of the run.
#
# The C++ runtime (libstdc++ and libgcc) is linked into the programs: the
# dynamic loader then maps and relocates only glibc, instead of libstdc++,
# libm and libgcc_s as well, which halves the start of kinlist-cmd (about
# 1.2 ms to 0.7 ms) and keeps some 1.4 MB of mapped library out of every
# process. The programs take only what they use of the runtime (containers,
# strings, exceptions), and glibc, which carries the system interfaces and
# their security fixes, stays a shared library. Sanitizer builds keep the
# shared runtime, which the sanitizers' own run-time libraries expect.
option(KINLIST_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc into kinlist and kinlist-cmd" ON)

function(kinlist_link_for_short_start target)
  if(KINLIST_STATIC_CXX_RUNTIME AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  # Unused sections of the runtime's objects stay out of the program.
  target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--gc-sections)
endfunction()
