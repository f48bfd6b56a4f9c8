# The screen-reader mode's line splitter, fed server text.
th_fuzz_target(fuzz_speech_lines ${CMAKE_CURRENT_LIST_DIR}/fuzz_speech_lines.cpp)
