# Engine services: settings store, tweens, UI events.
skyhop_bench(bench_services SOURCES settings_bench.cpp tween_bench.cpp
  LIBS platform_settings platform_tween benchmark::benchmark_main)
