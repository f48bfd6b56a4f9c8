# The status bar's pictures, decoded by the toolkit (user interface).
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/status_pictures.cpp)
endif()
