# korrin-render: draws a trace of surface calls, or the demo view's scene with box settings from
# the command line, into a PNG, SVG or PDF picture. korrin_render_options is its command line
# (no Qt), for the tool and its tests.
add_library(korrin_render_options STATIC ${CMAKE_CURRENT_LIST_DIR}/korrin-render/options.cpp)
target_link_libraries(korrin_render_options
    PUBLIC korrin_platform_core PRIVATE korrin_number_text korrin_warnings)

add_executable(korrin-render
    ${CMAKE_CURRENT_LIST_DIR}/korrin-render/box_settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/korrin-render/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/korrin-render/picture.cpp
)
# The bench's resources come along for the version record (--version).
target_link_libraries(korrin-render PRIVATE
    korrin_render_options korrin_view korrin_dlggbox korrin_qt_surface
    $<LINK_LIBRARY:WHOLE_ARCHIVE,korrin_resources> Qt6::Gui Qt6::Svg korrin_warnings)
