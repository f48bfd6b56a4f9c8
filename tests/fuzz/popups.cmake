# The "window_create" payloads and the channel window's tabs.
th_fuzz_target(fuzz_popups ${CMAKE_CURRENT_LIST_DIR}/fuzz_popups.cpp popups.dict)
th_fuzz_target(fuzz_channel_tabs ${CMAKE_CURRENT_LIST_DIR}/fuzz_channel_tabs.cpp channels.dict)
