# Audio sources synced per frame; clips made from recipes.
skyhop_bench(bench_sound SOURCES sound_bench.cpp LIBS platform_sound)
