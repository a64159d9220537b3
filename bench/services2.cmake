# Sound synthesis, presentation stepping and the audio service's per-frame sync.
skyhop_bench(bench_services2 SOURCES services2_bench.cpp
  LIBS platform_sound platform_presentation)
