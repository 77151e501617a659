# Every folder's sources are picked up by pattern, so adding a file never means
# editing a build file.

function(quiv_sources out)
  set(found "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND found ${dir_sources})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library made of whole folders; with no source yet it is an interface target.
function(quiv_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  quiv_sources(sources ${ARG_DIRS})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    quiv_sources(all ${ARG_DIRS})
    add_library(${name} STATIC ${all})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

function(quiv_add_program name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS" ${ARGN})
  quiv_sources(sources ${ARG_DIR})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
