# Sound: the mixer's cost per frame by number of voices, and the decoding of
# the local world's effects (made at build time with oggenc).
set(bench_sound_dir ${CMAKE_CURRENT_BINARY_DIR}/soundpack)
add_custom_command(OUTPUT ${bench_sound_dir}/ambient/waves.ogg ${bench_sound_dir}/combat/goblin_death.ogg
  COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/devserver/sound_effects.py ${bench_sound_dir}
  DEPENDS ${PROJECT_SOURCE_DIR}/devserver/sound_effects.py
  COMMENT "Making the local world's sound pack for the benchmarks")
add_custom_target(bench_sound_files DEPENDS ${bench_sound_dir}/ambient/waves.ogg)
th_benchmark(bench_sound ${CMAKE_CURRENT_LIST_DIR}/bench_sound.cpp)
add_dependencies(bench_sound bench_sound_files)
target_compile_definitions(bench_sound PRIVATE TH_BENCH_SOUNDPACK="${bench_sound_dir}")
