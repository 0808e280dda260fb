# Installation of the graph box as a CMake package: another project writes
#   find_package(KorrinGBox 2.1 REQUIRED)
#   target_link_libraries(app PRIVATE Korrin::gbox Korrin::platform_qt)   # or Korrin::gbox_widget
# and includes "gbox/gbox.h", "platform/gdi/recording_surface.h", "widget/gbox_widget.h" and so
# on, as in this tree. The
# headers go to a folder of the package's own, include/korrin/ (include/korrin/gbox/gbox.h), so
# their generic folder names never meet another package's; the targets name that folder as
# their include path. The targets ask for C++20, which their headers need.
#
# The package is installed from a build without link-time optimisation (the package preset):
# there the static libraries hold machine code, which g++ and clang++ alike link. With it (the
# release preset) the compiler leaves only its own intermediate code in them, which another
# compiler, or another version of the same one, cannot link; installing such a build says so.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The package's own version, apart from the program's (the project's): 2.0 moved the headers to
# the platform's layer folders (platform/gdi/, platform/qt/) and renamed the platform targets;
# 2.1 added the graph box widget (Korrin::gbox_widget), the box's fonts and its data series.
set(KORRIN_PACKAGE_VERSION 2.1.0)

if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
    install(CODE "message(WARNING \"This build has link-time optimisation: its libraries link only with \"
                  \"the compiler that built them. Install from the package preset for any compiler.\")")
endif()

install(EXPORT KorrinGBoxTargets NAMESPACE Korrin:: FILE KorrinGBoxTargets.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KorrinGBox)

# The licence: its SPDX identifier and its text, installed to the package's doc folder
# (share/doc/korrin/LICENSE). The config file names both; any other description of the package
# takes them from these two variables.
set(KORRIN_LICENSE MIT)
set(KORRIN_LICENSE_FILE ${CMAKE_INSTALL_DOCDIR}/LICENSE)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/KorrinGBoxConfig.cmake.in
    ${PROJECT_BINARY_DIR}/KorrinGBoxConfig.cmake
    INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KorrinGBox
    PATH_VARS KORRIN_LICENSE_FILE)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KorrinGBoxConfigVersion.cmake
    VERSION ${KORRIN_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KorrinGBoxConfig.cmake
              ${PROJECT_BINARY_DIR}/KorrinGBoxConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/KorrinGBox)
