# Resource lookup: menus, accelerators, strings, toolbars, icons and the version record of the
# program's resource module. Plain data, no Qt.
add_library(korrin_platform_resources STATIC ${CMAKE_CURRENT_LIST_DIR}/resources.cpp)
target_link_libraries(korrin_platform_resources
    PUBLIC korrin_platform_core
    PRIVATE korrin_warnings)
