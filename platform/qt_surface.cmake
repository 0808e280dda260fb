# The drawing surface on Qt paint devices, with the mapping of logical fonts to Qt fonts and the
# font files they are drawn from. Installed with the graph box package as Korrin::qt_surface.
set(KORRIN_FONT_DIR "/usr/share/fonts/truetype/liberation2" CACHE PATH
    "Folder of the Liberation 2 font files the texts are drawn with (KORRIN_FONT_DIR in the environment overrides it)")
add_library(korrin_qt_surface STATIC
    ${CMAKE_CURRENT_LIST_DIR}/qt_font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_font_files.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_surface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sfnt_names.cpp
)
target_compile_definitions(korrin_qt_surface PRIVATE KORRIN_FONT_DIR="${KORRIN_FONT_DIR}")
target_link_libraries(korrin_qt_surface
    PUBLIC korrin_platform_core Qt6::Gui
    PRIVATE $<BUILD_INTERFACE:korrin_warnings>)
target_compile_features(korrin_qt_surface PUBLIC cxx_std_20)
set_target_properties(korrin_qt_surface PROPERTIES EXPORT_NAME qt_surface)

include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt_surface.h ${CMAKE_CURRENT_LIST_DIR}/qt_font.h
        DESTINATION ${KORRIN_INSTALL_INCLUDEDIR}/platform)
list(APPEND KORRIN_EXTRA_EXPORT_TARGETS korrin_qt_surface)
set(KORRIN_EXTRA_EXPORT_TARGETS ${KORRIN_EXTRA_EXPORT_TARGETS} PARENT_SCOPE)
