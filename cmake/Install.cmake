include(CMakePackageConfigHelpers)

install(DIRECTORY corvane/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/corvane
        FILES_MATCHING PATTERN "*.h" PATTERN "*.inc")

# The include directory reaches users through corvane_framework's INSTALL_INTERFACE.
install(TARGETS corvane_framework ${CORVANE_DELIVERABLE_TARGETS} EXPORT corvaneTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS corvane-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT corvaneTargets NAMESPACE corvane:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/corvane)

# corvane_DELIVERABLES in the package: the leaf names, each a target corvane::<leaf>.
list(TRANSFORM CORVANE_DELIVERABLE_TARGETS REPLACE "^corvane_" "" OUTPUT_VARIABLE CORVANE_DELIVERABLE_LEAVES)
configure_package_config_file(cmake/corvaneConfig.cmake.in ${CMAKE_BINARY_DIR}/corvaneConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/corvane)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/corvaneConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/corvaneConfig.cmake ${CMAKE_BINARY_DIR}/corvaneConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/corvane)
