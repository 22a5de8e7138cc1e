# Precompiled headers for every target of the build with a few sources or more.
#
# Most of the time a source takes to compile goes into parsing the standard library's headers (and,
# in the tests, GoogleTest's), the same for every source of a target. Precompiled, they are parsed
# once per target. Only headers from outside the project are precompiled, so that every source
# still has to include what it uses of the project's own headers. Targets are found by walking the
# folders, so a new folder's libraries, programs and tests get them without asking.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.

set(TML_PCH_STANDARD_HEADERS
    <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view>
    <unordered_map> <utility> <vector>)
set(TML_PCH_GTEST_HEADERS <gtest/gtest.h>)
# Below this many sources a precompiled header costs more than it saves.
set(TML_PCH_MIN_SOURCES 6)

function(tml_precompile_target target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS TML_PCH_MIN_SOURCES)
    return()
  endif()
  set(headers ${TML_PCH_STANDARD_HEADERS})
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(libraries MATCHES "GTest::")
    list(APPEND headers ${TML_PCH_GTEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(tml_precompile_headers_below dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    tml_precompile_target(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tml_precompile_headers_below(${subdir})
  endforeach()
endfunction()
