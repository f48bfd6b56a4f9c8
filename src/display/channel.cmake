# The channel window: its tabs and their layout (core), the window with its
# tab buttons and displays (user interface).
target_sources(tarn_core PRIVATE channel_tabs.cpp)
if(TH_BUILD_UI)
  target_sources(tarn_ui PRIVATE channel_window.cpp)
endif()
