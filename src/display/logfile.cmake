# The logfile export of a display's render list (no window).
target_sources(tarn_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/logfile_export.cpp)
