# One paint of the demo scene on the Qt surface, beside a hand-written QPainter rendering of
# the same primitives and the scene on a null surface.
if(KORRIN_WITH_QT)
    korrin_add_bench(bench_scene QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/scene_bench.cpp
        LIBS korrin_scene korrin_qt_surface Qt6::Gui)
endif()
