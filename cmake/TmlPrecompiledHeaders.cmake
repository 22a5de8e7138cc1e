# Precompiled headers for every target of the build with a few sources or more.
#
# Most of the time a source takes to compile goes into parsing the standard library's headers (and,
# in the tests, GoogleTest's), the same for every source of a target. Precompiled, they are parsed
# once per target. Only headers from outside the project are precompiled, so that every source
# still has to include what it uses of the project's own headers. Targets are found by walking the
# folders, so a new folder's libraries, programs and tests get them without asking.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.
#
# -DTML_PCH_FRAMEWORK=ON precompiles the framework's own heavy headers too: the forms and controls
# every window includes, and Qt's widgets in the Qt backend. It is for builds that only want the
# programs (./run.sh): with it a source that forgets to include a framework header still
# compiles, so the developer's and CI's builds leave it off.

set(TML_PCH_STANDARD_HEADERS
    <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view>
    <unordered_map> <utility> <vector>)
set(TML_PCH_GTEST_HEADERS <gtest/gtest.h>)
option(TML_PCH_FRAMEWORK "Precompile the framework's heavy headers too" OFF)
set(TML_PCH_FRAMEWORK_HEADERS
    <vcl/SysUtils.h> <vcl/StringList.h> <vcl/Controls.h> <vcl/Forms.h> <vcl/StdCtrls.h> <vcl/ExtCtrls.h>
    <vcl/ComCtrls.h> <vcl/Grids.h> <vcl/Menus.h> <vcl/Dialogs.h>)
set(TML_PCH_QT_HEADERS <QtWidgets>)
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
  tml_links_project_library(${target} tml_links_project_library)
  if(libraries MATCHES "GTest::")
    list(APPEND headers ${TML_PCH_GTEST_HEADERS})
  endif()
  if(TML_PCH_FRAMEWORK)
    if(target STREQUAL "vcl" OR tml_links_project_library)
      list(APPEND headers ${TML_PCH_FRAMEWORK_HEADERS})
    endif()
    if(libraries MATCHES "Qt6::Widgets")
      list(APPEND headers ${TML_PCH_QT_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Whether a target links one of the project's own libraries, all of which bring the framework's
# include folder with them.
function(tml_links_project_library target result)
  set(${result} FALSE PARENT_SCOPE)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  foreach(library IN LISTS libraries)
    if(TARGET ${library})
      get_target_property(imported ${library} IMPORTED)
      if(NOT imported)
        set(${result} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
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
