# Windows on Qt widgets: CWnd with its window classes, messages and paints, and CPaintDC.
add_library(korrin_qt_wnd STATIC
    ${CMAKE_CURRENT_LIST_DIR}/paintdc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wnd.cpp
)
target_link_libraries(korrin_qt_wnd
    PUBLIC korrin_platform_core Qt6::Widgets
    PRIVATE korrin_qt_surface korrin_warnings)
set_target_properties(korrin_qt_wnd PROPERTIES POSITION_INDEPENDENT_CODE ON)
