# The frame window with its menu, keys, toolbar, status bar and command routing, on Qt's
# QMainWindow. The lock-key indicators read the keyboard's lights on X11 when Xlib is there.
find_package(X11 QUIET)

add_library(korrin_platform_frame STATIC
    ${CMAKE_CURRENT_LIST_DIR}/command_actions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/control_bars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lock_keys.cpp
)
target_link_libraries(korrin_platform_frame
    PUBLIC korrin_platform_app korrin_qt_wnd korrin_platform_resources Qt6::Widgets
    PRIVATE korrin_warnings)
if(X11_FOUND)
    target_compile_definitions(korrin_platform_frame PRIVATE KORRIN_HAVE_X11=1)
    target_link_libraries(korrin_platform_frame PRIVATE X11::X11)
else()
    target_compile_definitions(korrin_platform_frame PRIVATE KORRIN_HAVE_X11=0)
endif()
