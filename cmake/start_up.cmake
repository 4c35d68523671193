# How kinlist and kinlist-cmd are linked, for a short start and a small
# footprint: a run starts kinlist once and kinlist-cmd three times, and on
# a family of a few hundred pages the starts are a sizeable part of the
# run.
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

# The code that a plain run carries out (some 220 KB of the program's 2.2
# MB: the run's driver, the host, the page scan, the index, and what they
# use of the C++ runtime) is laid out in one stretch at the start of the
# program, ahead of the people model, the charts, the export and the check,
# which only their options run. The kernel maps a program's code into a
# process 64 KB around each page it touches, so code scattered among the
# rest would page in most of the program (1.2 MB); laid out together it
# pages in some 250 KB. cmake/plain_run_order.txt names those functions, as
# bench/plain_run_order.sh finds them by running kinlist on the bench family
# under callgrind. The list is only a wish: a function it names that the
# program no longer has (one renamed, one inlined, one that another
# compiler names otherwise) is passed over without a word, and a function
# it does not name (a new one) only stands among the rest, so that a stale
# list costs memory, never a build. The layout takes LLVM's linker, lld,
# with every function in a section of its own; lld also leaves out a shared
# library that only code it dropped refers to (the runtime's std::to_chars
# of a double refers to libm's fesetround, which GNU ld keeps libm for). A
# build without lld, or whose lld does not take the options below without a
# warning, links as before.
option(KINLIST_PLAIN_RUN_FIRST "Lay out the code of a plain run in one stretch (needs lld)" ON)
set(KINLIST_PLAIN_RUN_ORDER ${PROJECT_SOURCE_DIR}/cmake/plain_run_order.txt)
set(KINLIST_PLAIN_RUN_LINK_OPTIONS -fuse-ld=lld
    LINKER:--symbol-ordering-file=${KINLIST_PLAIN_RUN_ORDER} LINKER:--no-warn-symbol-ordering)

include(CheckLinkerFlag)
set(KINLIST_LAYOUT_WITH_LLD OFF)
if(KINLIST_PLAIN_RUN_FIRST AND EXISTS ${KINLIST_PLAIN_RUN_ORDER})
  # The check links with the very options of the programs' link, a warning
  # of the linker taken for a failure.
  check_linker_flag(CXX "${KINLIST_PLAIN_RUN_LINK_OPTIONS};LINKER:--fatal-warnings"
                    KINLIST_LLD_TAKES_ORDER)
  if(KINLIST_LLD_TAKES_ORDER)
    set(KINLIST_LAYOUT_WITH_LLD ON)
    # Every object the programs link has its functions in sections of their
    # own (the C++ runtime's archive is built so), which the linker lays
    # out one by one.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffunction-sections>)
  else()
    message(STATUS "No lld that takes the order of the functions: "
                   "the code of a plain run is not laid out in one stretch")
  endif()
endif()

# Without lld, the relocations of the programs' own pointers (their vtables,
# tables of strings, the C++ runtime's) are packed into a bitmap (DT_RELR,
# glibc 2.36 and later), a few KB instead of 70 KB that the dynamic loader
# reads through at every start. lld 14, Debian 12's, does not mark a
# program so packed as glibc requires. A GNU ld that only warns about the
# option (before binutils 2.38) does not get it.
if(NOT KINLIST_LAYOUT_WITH_LLD)
  check_linker_flag(CXX "LINKER:-z,pack-relative-relocs;LINKER:--fatal-warnings"
                    KINLIST_LD_PACKS_RELOCATIONS)
endif()

function(kinlist_link_for_short_start target)
  if(KINLIST_STATIC_CXX_RUNTIME AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  # Unused sections of the runtime's objects stay out of the program.
  target_link_options(${target} PRIVATE -Wl,-O1 -Wl,--gc-sections)
  if(KINLIST_LAYOUT_WITH_LLD)
    target_link_options(${target} PRIVATE ${KINLIST_PLAIN_RUN_LINK_OPTIONS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${KINLIST_PLAIN_RUN_ORDER})
  elseif(KINLIST_LD_PACKS_RELOCATIONS)
    target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
  endif()
endfunction()
