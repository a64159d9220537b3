# A whole level flown by the autopilot, headless: how much faster than real time.
skyhop_bench(bench_level_flight SOURCES level_flight_bench.cpp LIBS skyhop_autopilot benchmark::benchmark_main)
