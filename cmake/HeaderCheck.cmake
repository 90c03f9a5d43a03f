# Every header of the libraries compiles on its own: one generated source per header that includes just that
# header, compiled as an object library with the usage requirements of every library. Outside the default build:
# `make guards` builds the target zq_header_check.
set(ZQ_HEADER_CHECK_FOLDERS control dialogs generation geometry2d mesher platform shared siblings)

set(_zq_header_globs ${ZQ_HEADER_CHECK_FOLDERS})
list(TRANSFORM _zq_header_globs APPEND "/*.h")
file(GLOB_RECURSE _zq_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${_zq_header_globs})
set(_zq_header_sources "")
# Headers written at build time join them: folders list theirs, as include paths, in ZQ_GENERATED_HEADERS.
get_property(_zq_generated_headers GLOBAL PROPERTY ZQ_GENERATED_HEADERS)
list(APPEND _zq_headers ${_zq_generated_headers})
foreach(header ${_zq_headers})
  set(source ${PROJECT_BINARY_DIR}/header_check/${header}.cpp)
  # Written only when the text changes, so that a new configure rebuilds nothing.
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  list(APPEND _zq_header_sources ${source})
endforeach()

add_library(zq_header_check OBJECT EXCLUDE_FROM_ALL ${_zq_header_sources})
# Parsing is what the check is about; the objects are never linked.
target_compile_options(zq_header_check PRIVATE -O0 -g0)
set(_zq_header_libraries "")
foreach(folder ${ZQ_HEADER_CHECK_FOLDERS})
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    zq_targets_of(${PROJECT_SOURCE_DIR}/${folder} "^(SHARED|STATIC|INTERFACE)_LIBRARY$" libraries)
    list(APPEND _zq_header_libraries ${libraries})
  endif()
endforeach()
target_link_libraries(zq_header_check PRIVATE ${_zq_header_libraries})
