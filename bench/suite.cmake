# korrin-bench: the one suite. Every case is named Group/Variant and stands beside its
# baselines of the same group, measured in the same run on the same image size: Floor (a plain
# loop storing the same pixels) and QPainter (plain QPainter calls). scripts/bench runs it and
# prints the table.
if(KORRIN_WITH_QT)
    korrin_add_bench(korrin-bench QT
        SOURCES
            ${CMAKE_CURRENT_LIST_DIR}/suite/support.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suite/curve_cases.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suite/mapping_cases.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suite/primitive_cases.cpp
            ${CMAKE_CURRENT_LIST_DIR}/suite/scene_cases.cpp
        LIBS korrin_scene korrin_qt_surface gbox Qt6::Gui)
endif()
