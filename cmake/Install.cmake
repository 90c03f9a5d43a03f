# `cmake --install`: the 2D library and the mesher, with every library of the suite they link, for programs of
# other projects. Installs the shared libraries, their headers (the generated ones too) under include/zqsuite,
# spelled from there as in the tree ("geometry2d/primitives/MLine.h"), a CMake package (find_package(ZqSuite)
# gives the imported targets ZqSuite::wqflat32, ZqSuite::wqmesher32, ...) and a pkg-config file per library.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZQ_INSTALL_ROOTS wqflat32 wqmesher32)
set(ZQ_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zqsuite)
set(ZQ_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZqSuite)

# The suite's libraries that a target links, with their own, in link order of discovery.
function(zq_link_closure out)
  set(pending ${ARGN})
  set(found "")
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST found)
      continue()
    endif()
    get_target_property(imported ${target} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND found ${target})
    get_target_property(type ${target} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface_links})
      if(link AND TARGET ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

zq_link_closure(_zq_installed ${ZQ_INSTALL_ROOTS})

# The headers of the suite: the folders of the installed libraries (with their subfolders), the generation
# header every shared source includes first, and what the type library generates into the build folder.
set(_zq_header_dirs generation)
foreach(target ${_zq_installed})
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  list(APPEND _zq_header_dirs ${rel})
  # A program of another project reaches the headers through the targets, as the tree spells them.
  target_include_directories(${target} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/generated>
    $<INSTALL_INTERFACE:${ZQ_INSTALL_INCLUDEDIR}>)
  target_compile_features(${target} INTERFACE cxx_std_20)
  # The installed libraries find each other beside themselves, and they are built with that search path too (the
  # build tree holds them side by side as well). A build tree path that is rewritten on install is one CMake pads
  # for the rewrite, with empty entries, and an empty entry is the folder a program is run in.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endforeach()
list(REMOVE_DUPLICATES _zq_header_dirs)
foreach(dir ${_zq_header_dirs})
  install(DIRECTORY ${dir}/ DESTINATION ${ZQ_INSTALL_INCLUDEDIR}/${dir} FILES_MATCHING PATTERN "*.h")
endforeach()
install(DIRECTORY ${PROJECT_BINARY_DIR}/generated/ DESTINATION ${ZQ_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h")

install(TARGETS ${_zq_installed} EXPORT ZqSuiteTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT ZqSuiteTargets NAMESPACE ZqSuite:: DESTINATION ${ZQ_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZqSuiteConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZqSuiteConfig.cmake INSTALL_DESTINATION ${ZQ_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZqSuiteConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZqSuiteConfig.cmake ${PROJECT_BINARY_DIR}/ZqSuiteConfigVersion.cmake
  DESTINATION ${ZQ_INSTALL_CMAKEDIR})

# The files find their prefix from where they lie, so that an installed tree can move.
file(RELATIVE_PATH ZQ_PC_PREFIX_FROM_PCDIR /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" ZQ_PC_PREFIX_FROM_PCDIR ${ZQ_PC_PREFIX_FROM_PCDIR})

# One pkg-config file per installed library; the suite's libraries it links publicly are its Requires, so that
# `pkg-config --libs wqmesher32` names every library the mesher's headers reach.
foreach(target ${_zq_installed})
  get_target_property(type ${target} TYPE)
  get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
  set(requires "")
  set(system_libs "")
  foreach(link ${interface_links})
    if(link AND TARGET ${link} AND link IN_LIST _zq_installed)
      list(APPEND requires ${link})
    elseif(link STREQUAL "Threads::Threads")
      list(APPEND system_libs -pthread)
    elseif(link AND NOT TARGET ${link} AND NOT link MATCHES "[$<]")
      list(APPEND system_libs -l${link})
    endif()
  endforeach()
  list(JOIN requires " " ZQ_PC_REQUIRES)
  list(JOIN system_libs " " ZQ_PC_SYSTEM_LIBS)
  set(ZQ_PC_NAME ${target})
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(ZQ_PC_LIBS "")
  else()
    set(ZQ_PC_LIBS "-L\${libdir} -l${target}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/zqsuite.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${target}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${target}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()
