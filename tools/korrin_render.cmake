# korrin-render: draws a trace of surface calls, or the demo view's scene, into a PNG picture.
add_executable(korrin-render
    ${CMAKE_CURRENT_LIST_DIR}/korrin-render/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/korrin-render/options.cpp
)
target_link_libraries(korrin-render PRIVATE korrin_view korrin_qt_surface Qt6::Gui korrin_warnings)
