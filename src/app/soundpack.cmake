# Start-up of the sound-pack update thread, reporting to the main window.
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/soundpack_start.cpp)
endif()
