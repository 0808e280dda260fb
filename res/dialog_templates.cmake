# Dialog templates, registered under their resource ids by static objects. Consumers link the
# library whole, so the linker keeps those objects although nothing names them:
#   target_link_libraries(x PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,korrin_res_dialogs>)
add_library(korrin_res_dialogs STATIC
    dlg_gbox_ids.h
    dlg_gbox_template.cpp
    dlg_gbox_template.h
)
target_link_libraries(korrin_res_dialogs PUBLIC korrin_platform_core PRIVATE korrin_warnings)
