# Sequences of tagged messages through the dispatcher and "config" commands.
th_fuzz_target(fuzz_tag_dispatch ${CMAKE_CURRENT_LIST_DIR}/fuzz_tag_dispatch.cpp tags.dict)
