# The Qt surface's primitives beside plain QPainter on the same image.
if(KORRIN_WITH_QT)
    korrin_add_bench(bench_surface QT SOURCES surface_bench.cpp LIBS korrin_qt_surface Qt6::Gui)
endif()
