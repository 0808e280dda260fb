# The application object, the trace, and the entry point. The entry point (main) is an object
# library of its own: a program takes it as its source ($<TARGET_OBJECTS:korrin_platform_main>),
# and test programs with their own main never see it.
add_library(korrin_platform_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/platform_services.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resource_icon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winapp.cpp
)
target_link_libraries(korrin_platform_app
    PUBLIC korrin_qt_wnd korrin_qt_dialog korrin_qt_cursor korrin_platform_resources Qt6::Widgets
    PRIVATE korrin_warnings)

add_library(korrin_platform_main OBJECT ${CMAKE_CURRENT_LIST_DIR}/winmain.cpp)
target_link_libraries(korrin_platform_main PUBLIC korrin_platform_app PRIVATE korrin_warnings)
