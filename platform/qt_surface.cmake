# The drawing surface on Qt paint devices, with the mapping of logical fonts to Qt fonts.
add_library(korrin_qt_surface STATIC
    ${CMAKE_CURRENT_LIST_DIR}/qt_font.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qt_surface.cpp
)
target_link_libraries(korrin_qt_surface PUBLIC korrin_platform_core Qt6::Gui PRIVATE korrin_warnings)
