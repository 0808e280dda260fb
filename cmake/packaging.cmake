# Installation of the graph box as a CMake package: another project writes
#   find_package(KorrinGBox 1.0 REQUIRED)
#   target_link_libraries(app PRIVATE Korrin::gbox)
# and includes "gbox/gbox.h", "platform/recording_surface.h" and so on, as in this tree. The
# headers go to a folder of the package's own, include/korrin/ (include/korrin/gbox/gbox.h), so
# their generic folder names never meet another package's; the targets name that folder as
# their include path. The targets ask for C++20, which their headers need.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The platform core's public headers: the seam, the text type, fonts, cursors and the
# recording surface.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/ DESTINATION ${KORRIN_INSTALL_INCLUDEDIR}/platform
        FILES_MATCHING
        PATTERN "types.h" PATTERN "text.h" PATTERN "gdi.h" PATTERN "surface.h" PATTERN "font.h"
        PATTERN "cursor.h" PATTERN "recording_surface.h" PATTERN "trace_format.h"
        PATTERN "data" EXCLUDE)

set_target_properties(gbox PROPERTIES EXPORT_NAME gbox)
set_target_properties(korrin_platform_core PROPERTIES EXPORT_NAME platform_core)
set(korrin_export_targets gbox korrin_platform_core ${KORRIN_EXTRA_EXPORT_TARGETS})
install(TARGETS ${korrin_export_targets} EXPORT KorrinGBoxTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${KORRIN_INSTALL_INCLUDEDIR})
install(EXPORT KorrinGBoxTargets NAMESPACE Korrin:: FILE KorrinGBoxTargets.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KorrinGBox)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KorrinGBoxConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KorrinGBoxConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KorrinGBox)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorrinGBoxConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorrinGBoxConfig.cmake
              ${PROJECT_BINARY_DIR}/KorrinGBoxConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KorrinGBox)
