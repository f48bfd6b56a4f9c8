# The sound pack's handling of what the server and the web host send: effect
# names from the "sound" tag and Ogg Vorbis files from the pack.
th_fuzz_target(fuzz_soundpack ${CMAKE_CURRENT_LIST_DIR}/fuzz_soundpack.cpp files.dict)
