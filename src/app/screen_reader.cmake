# The screen-reader mode in the main window: its announcement object and
# the wiring of the announcer, the review keys and the speech worker.
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/screen_reader_announcement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_access.cpp
  )
endif()
