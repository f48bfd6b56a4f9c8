# The status bar with its sky strip and the group display: payloads,
# geometry and pictures need no window (core); the three windows are
# toolkit windows (user interface).
target_sources(tarn_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/group_members.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/payload_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sky_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_bar_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_messages.cpp
)
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/group_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sky_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/status_bar.cpp
  )
endif()
