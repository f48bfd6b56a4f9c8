# The main window's automap: creating it, placing it docked or in its
# frame, its size, and the adapter its windows call back through.
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_window_automap.cpp)
endif()
