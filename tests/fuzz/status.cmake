# The status bar's "skystate" and "icons" payloads and the group display's
# "group" payload, drawn afterwards.
th_fuzz_target(fuzz_status ${CMAKE_CURRENT_LIST_DIR}/fuzz_status.cpp tags.dict)
