# Installation of the graph box as a CMake package: another project writes
#   find_package(KorrinGBox 2.1 REQUIRED)
#   target_link_libraries(app PRIVATE Korrin::gbox Korrin::platform_qt)   # or Korrin::gbox_widget
# and includes "gbox/gbox.h", "platform/gdi/recording_surface.h", "widget/gbox_widget.h" and so
# on, as in this tree. The
# headers go to a folder of the package's own, include/korrin/ (include/korrin/gbox/gbox.h), so
# their generic folder names never meet another package's; the targets name that folder as
# their include path. The targets ask for C++20, which their headers need. A project without
# CMake takes the same libraries and flags from the pkg-config files korrin-gbox and
# korrin-gbox-widget (below).
#
# The package is installed from a build without link-time optimisation (the package preset):
# there the static libraries hold machine code, which g++ and clang++ alike link. With it (the
# release preset) the compiler leaves only its own intermediate code in them, which another
# compiler, or another version of the same one, cannot link; installing such a build says so.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The package's own version, apart from the program's (the project's): 2.0 moved the headers to
# the platform's layer folders (platform/gdi/, platform/qt/) and renamed the platform targets;
# 2.1 added the graph box widget (Korrin::gbox_widget), the box's fonts and its data series;
# 2.2 added the files layer (Korrin::platform_files), shared libraries (BUILD_SHARED_LIBS) with
# their export headers and the pkg-config files, and no longer needs Qt Svg. A shared library's
# soname carries the major version (libkorrin_gbox.so.2): a program built against 2.x runs with
# any later 2.y.
set(KORRIN_PACKAGE_VERSION 2.2.0)
string(REGEX MATCH "^[0-9]+" KORRIN_PACKAGE_VERSION_MAJOR ${KORRIN_PACKAGE_VERSION})

if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
    install(CODE "message(WARNING \"This build has link-time optimisation: its libraries link only with \"
                  \"the compiler that built them. Install from the package preset for any compiler.\")")
endif()

# The libraries (cmake/package_libraries.cmake), with their headers and export headers. Shared,
# each finds the others in its own folder ($ORIGIN), wherever the package is installed.
get_property(KORRIN_PACKAGE_LIBRARIES GLOBAL PROPERTY KORRIN_PACKAGE_LIBRARIES)
if(BUILD_SHARED_LIBS)
    set_target_properties(${KORRIN_PACKAGE_LIBRARIES} PROPERTIES
        VERSION ${KORRIN_PACKAGE_VERSION} SOVERSION ${KORRIN_PACKAGE_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN")
endif()
install(TARGETS ${KORRIN_PACKAGE_LIBRARIES} EXPORT KorrinGBoxTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        FILE_SET HEADERS DESTINATION ${KORRIN_INSTALL_INCLUDEDIR}
        FILE_SET export_header DESTINATION ${KORRIN_INSTALL_INCLUDEDIR})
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

# pkg-config files, in lib/pkgconfig: korrin-gbox.pc (the component and the seam, no Qt) and,
# with Qt, korrin-gbox-widget.pc (the widget and the Qt backends, on korrin-gbox and Qt Widgets).
# A program links the libraries in dependency order; from static ones it needs every library
# and FreeType too, from shared ones only those it calls, which bring the rest themselves.
# Their prefix is the one the package is installed to, known only at the install (cmake
# --install --prefix, or CPack's /usr): everything else is filled in now, and the prefix, which
# the first step keeps as @KORRIN_PC_PREFIX@, at the install.
set(KORRIN_PC_PREFIX "@KORRIN_PC_PREFIX@")
foreach(dir INCLUDEDIR LIBDIR)
    set(relative ${CMAKE_INSTALL_${dir}})
    if(dir STREQUAL INCLUDEDIR)
        set(relative ${KORRIN_INSTALL_INCLUDEDIR})
    endif()
    if(IS_ABSOLUTE "${relative}")
        set(KORRIN_PC_${dir} "${relative}")
    else()
        set(KORRIN_PC_${dir} "\${prefix}/${relative}")
    endif()
endforeach()
set(KORRIN_PC_FILES korrin-gbox)
if(KORRIN_WITH_QT)
    list(APPEND KORRIN_PC_FILES korrin-gbox-widget)
    set(KORRIN_PC_WIDGET_REQUIRES "Qt6Widgets >= ${Qt6Widgets_VERSION_MAJOR}.${Qt6Widgets_VERSION_MINOR}")
    if(BUILD_SHARED_LIBS)
        set(KORRIN_PC_WIDGET_LIBS "-lkorrin_gbox_widget -lkorrin_platform_qt -lkorrin_platform_files")
    else()
        set(KORRIN_PC_WIDGET_LIBS
            "-lkorrin_gbox_widget -lkorrin_platform_qt -lkorrin_platform_text -lkorrin_platform_files")
        string(APPEND KORRIN_PC_WIDGET_REQUIRES ", freetype2")
    endif()
endif()
set(KORRIN_PC_INSTALLED)
foreach(pc IN LISTS KORRIN_PC_FILES)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc.in
                   @ONLY)
    list(APPEND KORRIN_PC_INSTALLED ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc)
endforeach()
install(CODE "
    get_filename_component(KORRIN_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
    foreach(pc ${KORRIN_PC_FILES})
        configure_file(\"${PROJECT_BINARY_DIR}/pkgconfig/\${pc}.pc.in\"
                       \"${PROJECT_BINARY_DIR}/pkgconfig/\${pc}.pc\" @ONLY)
    endforeach()")
install(FILES ${KORRIN_PC_INSTALLED} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The Debian package (scripts/package: CPack's DEB generator on a package preset build installed
# to /usr): one development package, libkorrin-gbox-dev, holding the static libraries, the headers,
# the CMake configuration, the pkg-config files and the Designer plugin. The libraries are static,
# so a program built with them needs nothing of the package at run time, and no runtime package
# with a soname to follow is needed. It depends on what a program is built with (Qt Base's and
# FreeType's development packages, which bring their libraries) and on the font files the texts
# are drawn from (KORRIN_FONT_DIR, fonts-liberation2); dpkg-shlibdeps adds the libraries the
# Designer plugin loads. Debian's copyright file is made from LICENSE; the package's own copy
# stays in share/doc/korrin/, where the CMake configuration names it.
set(KORRIN_DEB_NAME libkorrin-gbox-dev)
set(KORRIN_DEB_MAINTAINER "The korrin authors <maintainers@korrin.invalid>" CACHE STRING
    "The Debian package's Maintainer field: name <address>")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${license}")
set(KORRIN_DEB_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n(Permission )" "\\1" license "${license}")
string(STRIP "${license}" license)
# Debian's form of a licence text: each line indented by a space, an empty one as " .".
string(REGEX REPLACE "\n" "\n " license " ${license}")
string(REGEX REPLACE "\n \n" "\n .\n" KORRIN_DEB_LICENSE_TEXT "${license}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${PROJECT_BINARY_DIR}/deb/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/deb/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${KORRIN_DEB_NAME}
        COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KORRIN_DEB_NAME})
set(CPACK_PACKAGE_VERSION ${KORRIN_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The korrin authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graph box plotting component and Qt 6 widget (development files)")
set(CPACK_PACKAGE_DESCRIPTION [[
korrin's graph box GBox is a 2D plotting component: a world window mapped
to pixels, a frame with ticks, labels, grid and legend, and data series,
drawn through a small drawing seam. GBoxWidget shows it as a Qt 6 widget
with zoom, pan and saving to PNG, SVG and PDF.

This package holds the static libraries, the headers (/usr/include/korrin),
the CMake package KorrinGBox, the pkg-config files korrin-gbox and
korrin-gbox-widget, and a Qt Designer plugin for GBoxWidget.]])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORRIN_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfreetype-dev, fonts-liberation2")
if(KORRIN_WITH_QT)
    string(PREPEND CPACK_DEBIAN_PACKAGE_DEPENDS
           "qt6-base-dev (>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR}), ")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake (>= 3.25), pkgconf | pkg-config, designer-qt6")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Everything the install puts in place, and Debian's copyright file, in the one package.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
include(CPack)
