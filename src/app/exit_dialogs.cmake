# The exit and disconnect confirmations: their table (core) and the five
# dialogs (window code).
target_sources(tarn_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/exit_dialog_table.cpp)
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/exit_dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_exit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_logfile.cpp
  )
endif()
