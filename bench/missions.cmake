# The level run: one frame of level 3 in flight, its props, physics and triggers.
skyhop_bench(bench_missions SOURCES missions_bench.cpp LIBS skyhop_app_parts benchmark::benchmark_main)
