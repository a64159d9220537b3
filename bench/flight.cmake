# The arcade aeroplane: one physics step of the trainer with its pilot input, physics and chase camera.
skyhop_bench(bench_flight SOURCES flight_bench.cpp LIBS skyhop_app_parts benchmark::benchmark_main)
# The sandbox headless, parked and flown by scripted input: how many times faster than real time.
skyhop_bench(bench_headless SOURCES headless_bench.cpp LIBS skyhop_app_parts)
