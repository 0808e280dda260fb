# The cursor service's backend for Qt applications.
add_library(korrin_qt_cursor STATIC ${CMAKE_CURRENT_LIST_DIR}/qt_cursor.cpp)
target_link_libraries(korrin_qt_cursor
    PUBLIC korrin_platform_core Qt6::Gui
    PRIVATE $<BUILD_INTERFACE:korrin_warnings>)
