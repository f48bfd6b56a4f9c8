# The hint button and function-key payloads, laid out and drawn afterwards.
th_fuzz_target(fuzz_buttons ${CMAKE_CURRENT_LIST_DIR}/fuzz_buttons.cpp tags.dict)
