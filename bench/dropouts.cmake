# Plays notes through the built-in synth for scripts/dropouts_bench.sh.
add_executable(sonorix_synth_notes ${CMAKE_CURRENT_LIST_DIR}/synth_notes.cpp)
target_link_libraries(sonorix_synth_notes PRIVATE sonorix_midi)
sonorix_target_settings(sonorix_synth_notes)
