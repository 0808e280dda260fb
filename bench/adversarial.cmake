# The full demo paint on the Qt surface of a picture, for hostile box settings, beside the
# default paint at the same size (scripts/adversarial prints the table of ratios).
if(KORRIN_WITH_QT)
    korrin_add_bench(bench_adversarial QT SOURCES ${CMAKE_CURRENT_LIST_DIR}/adversarial_bench.cpp
        LIBS korrin_scene korrin_qt_surface korrin_qt_wnd Qt6::Gui)
endif()
