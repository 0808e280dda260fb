# The application object, the trace, and the entry point. The entry point (main) is a library
# of its own, so test programs with their own main never pull it in.
add_library(korrin_platform_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/trace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/winapp.cpp
)
target_link_libraries(korrin_platform_app
    PUBLIC korrin_qt_wnd korrin_platform_resources Qt6::Widgets
    PRIVATE korrin_warnings)

add_library(korrin_platform_main STATIC ${CMAKE_CURRENT_LIST_DIR}/winmain.cpp)
target_link_libraries(korrin_platform_main PUBLIC korrin_platform_app PRIVATE korrin_warnings)
