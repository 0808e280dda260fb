if(KORRIN_WITH_QT)
    korrin_add_bench(bench_gbox_draw QT SOURCES gbox_draw_bench.cpp LIBS gbox korrin_qt_surface Qt6::Gui)
endif()
