# The demo view. korrin_scene is the scene and the click on any surface (no Qt); korrin_view
# is CChildView with the globals it owns (the click readout, g_box, g_box2), for the
# application to link; korrin-view-demo shows the view alone in a top-level window.
add_library(korrin_scene STATIC ${CMAKE_CURRENT_LIST_DIR}/scene.cpp)
target_link_libraries(korrin_scene PUBLIC gbox PRIVATE korrin_warnings)

add_library(korrin_view STATIC ${CMAKE_CURRENT_LIST_DIR}/childview.cpp)
target_link_libraries(korrin_view PUBLIC korrin_scene korrin_qt_wnd PRIVATE korrin_warnings)

add_executable(korrin-view-demo ${CMAKE_CURRENT_LIST_DIR}/view_demo.cpp)
target_link_libraries(korrin-view-demo PRIVATE korrin_view korrin_qt_cursor korrin_warnings)
