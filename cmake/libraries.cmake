# Build rules for the framework library and the deliverables. Every source is listed by hand
# (cmake/framework.cmake, cmake/deliverables.cmake); configure fails, naming the file, when a
# list and the tree disagree, so that no file is dropped or built into the wrong library.

set(CORVANE_DELIVERABLE_TARGETS "")
set(CORVANE_DELIVERABLE_SOURCES "")

# The framework library from CORVANE_FRAMEWORK_SOURCES (cmake/framework.cmake).
function(corvane_framework_library)
  set(sources "")
  foreach(rel IN LISTS CORVANE_FRAMEWORK_SOURCES)
    set(src ${CMAKE_SOURCE_DIR}/${rel})
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "cmake/framework.cmake lists ${rel}, which does not exist")
    endif()
    if(src IN_LIST sources)
      message(FATAL_ERROR "cmake/framework.cmake lists ${rel} twice")
    endif()
    file(STRINGS ${src} entry REGEX "^CORVANE_MODULE\\(")
    if(entry)
      message(FATAL_ERROR "${rel} defines a module (${entry}): list it in cmake/deliverables.cmake, "
                          "not in cmake/framework.cmake")
    endif()
    list(APPEND sources ${src})
  endforeach()
  add_library(corvane_framework SHARED ${sources})
  add_library(corvane::framework ALIAS corvane_framework)
  # With Ninja, automoc re-runs only when a file it already knew changes: make it depend on
  # the list, so that a newly listed header is seen too.
  set_target_properties(corvane_framework PROPERTIES EXPORT_NAME framework AUTORCC ON
                        VERSION ${PROJECT_VERSION} SOVERSION 0)
  target_include_directories(corvane_framework PUBLIC
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(corvane_framework PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets
                        PRIVATE Qt6::Svg ${CMAKE_DL_LIBS})
  set(CORVANE_FRAMEWORK_SOURCE_FILES ${sources} PARENT_SCOPE)
endfunction()

# corvane_deliverable(<leaf> <dotted module> SOURCES <files...> [LINKS <leaves...>])
# A deliverable is the shared library lib<dotted module>.so (target corvane_<leaf>, exported
# as corvane::<leaf>), found by the host by that file name. One of its sources must define the
# module's entry with CORVANE_MODULE(<leaf>, "<dotted module>").
function(corvane_deliverable leaf module)
  cmake_parse_arguments(D "" "" "SOURCES;LINKS" ${ARGN})
  set(sources "")
  set(entry_found OFF)
  foreach(rel IN LISTS D_SOURCES)
    set(src ${CMAKE_SOURCE_DIR}/${rel})
    if(NOT EXISTS ${src})
      message(FATAL_ERROR "cmake/deliverables.cmake: ${leaf} lists ${rel}, which does not exist")
    endif()
    if(src IN_LIST CORVANE_DELIVERABLE_SOURCES OR src IN_LIST sources)
      message(FATAL_ERROR "cmake/deliverables.cmake lists ${rel} twice")
    endif()
    file(STRINGS ${src} entries REGEX "^CORVANE_MODULE\\(")
    foreach(entry IN LISTS entries)
      if(entry MATCHES "^CORVANE_MODULE\\(${leaf}, \"${module}\"\\)")
        set(entry_found ON)
      else()
        message(FATAL_ERROR "${rel} defines ${entry}, but cmake/deliverables.cmake builds it "
                            "into ${leaf} (${module})")
      endif()
    endforeach()
    list(APPEND sources ${src})
    set_property(GLOBAL PROPERTY CORVANE_OWNER_${rel} corvane_${leaf})
  endforeach()
  if(NOT entry_found)
    message(FATAL_ERROR "cmake/deliverables.cmake: no source of ${leaf} defines "
                        "CORVANE_MODULE(${leaf}, \"${module}\")")
  endif()

  set(t corvane_${leaf})
  add_library(${t} SHARED ${sources})
  add_library(corvane::${leaf} ALIAS ${t})
  set_target_properties(${t} PROPERTIES OUTPUT_NAME ${module} EXPORT_NAME ${leaf} PREFIX lib)
  target_link_libraries(${t} PUBLIC corvane_framework)
  foreach(l IN LISTS D_LINKS)
    target_link_libraries(${t} PUBLIC corvane_${l})
  endforeach()
  set(CORVANE_DELIVERABLE_TARGETS ${CORVANE_DELIVERABLE_TARGETS} ${t} PARENT_SCOPE)
  set(CORVANE_DELIVERABLE_SOURCES ${CORVANE_DELIVERABLE_SOURCES} ${sources} PARENT_SCOPE)
endfunction()

# Every source under corvane/ belongs to exactly one of the two lists.
function(corvane_check_sources)
  file(GLOB_RECURSE present RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/corvane/*.cpp ${CMAKE_SOURCE_DIR}/corvane/*.h ${CMAKE_SOURCE_DIR}/corvane/*.qrc)
  foreach(rel IN LISTS present)
    set(src ${CMAKE_SOURCE_DIR}/${rel})
    set(in_framework OFF)
    set(in_deliverable OFF)
    if(src IN_LIST CORVANE_FRAMEWORK_SOURCE_FILES)
      set(in_framework ON)
    endif()
    if(src IN_LIST CORVANE_DELIVERABLE_SOURCES)
      set(in_deliverable ON)
    endif()
    if(in_framework AND in_deliverable)
      message(FATAL_ERROR "${rel} is listed both in cmake/framework.cmake and in cmake/deliverables.cmake")
    elseif(NOT in_framework AND NOT in_deliverable)
      message(FATAL_ERROR "${rel} is in neither cmake/framework.cmake nor cmake/deliverables.cmake: "
                          "list it in one of them")
    endif()
  endforeach()
endfunction()

# The deliverables `src` uses: those whose headers it includes, directly or through local headers
# (found beside the including file or under `root`, as the compiler finds them).
function(corvane_included_deliverables out src root)
  set(found "")
  set(pending ${src})
  set(seen "")
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${file})
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      get_property(owner GLOBAL PROPERTY CORVANE_OWNER_${header})
      get_filename_component(folder ${file} DIRECTORY)
      if(owner)
        list(APPEND found ${owner})
      elseif(EXISTS ${folder}/${header})
        list(APPEND pending ${folder}/${header})
      elseif(EXISTS ${root}/${header})
        list(APPEND pending ${root}/${header})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES found)
  # A changed include changes what the program links.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${seen})
  set(${out} ${found} PARENT_SCOPE)
endfunction()
