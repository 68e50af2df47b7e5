# What keeps the builds quick: unity builds, precompiled headers, lld, and line
# tables only where full debug information is not wanted.
#
# Every target compiles its sources in batches of eight files, one translation unit
# a batch, so that the headers they share (the platform's, the standard library's,
# JSON's, the test framework's) are read, and their inline code compiled, once a
# batch instead of once a file. Files of one batch share their anonymous namespaces
# and file-scope statics: two files of a target that each define a name of their
# own in one (a constant, a helper) fail to compile together with "redefinition of"
# in build/<dir>/CMakeFiles/<target>.dir/Unity/unity_<n>_cxx.cxx. Rename one of the
# two, or set the file apart with the source property SKIP_UNITY_BUILD_INCLUSION
# (compiled on its own). -DCMAKE_UNITY_BUILD=OFF compiles file by file.
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches of files")
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
# g++ takes the files of a batch for included headers and then warns of every
# class that has a member of a type from its file's anonymous namespace, which is
# what a source file may well do.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# The headers that nearly every source reads, precompiled once per target: worth it
# for the targets of many batches (the large libraries, the test programs).
set(GAMEHOST_COMMON_HEADERS <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <string_view>
                            <utility> <vector> <nlohmann/json.hpp>)
function(gamehost_precompile_headers target)
  target_precompile_headers(${target} PRIVATE ${GAMEHOST_COMMON_HEADERS})
endfunction()

# lld (scripts/install-deps installs it) links the test programs, with their debug
# information, several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld GAMEHOST_LINKER_LLD)
if(GAMEHOST_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Line tables only (-g1) for all code, instead of the build type's full debug
# information: file and line in backtraces, test failures and sanitizer reports, no
# variables; a third less compiling. CI's builds take it (GAMEHOST_LINE_TABLES=ON
# in .ci/run, passed on by scripts/build); test code and the sanitizer build have it
# anyway.
option(GAMEHOST_LINE_TABLES "Debug information of line tables only (-g1)" OFF)
if(GAMEHOST_LINE_TABLES)
  add_compile_options(-g1)
endif()
