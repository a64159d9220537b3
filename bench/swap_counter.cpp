// A small preloaded library that counts a program's buffer swaps, for measuring the frame rate
// and the time to the first frame of any OpenGL program from outside (bench/side_by_side.sh).
//
//   LD_PRELOAD=build/bench/libswap_counter.so SWAP_COUNTER_FILE=/tmp/swaps.txt
//   SWAP_COUNTER_T0=$EPOCHREALTIME program …   (one command line)
//
// Every swap appends one line to SWAP_COUNTER_FILE: the seconds since SWAP_COUNTER_T0 (a wall
// clock time in seconds, as bash's EPOCHREALTIME gives it; the library's load time when unset).
// Lines are flushed every tenth of a second, so a program that is killed loses at most that.
// SDL looks up glXSwapBuffers through dlsym or glXGetProcAddressARB rather than linking it, so
// those are wrapped too and hand out the counting swap.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using SwapFunction = void (*)(void*, unsigned long);
using LookupFunction = void* (*)(const unsigned char*);
using DlsymFunction = void* (*)(void*, const char*);

double g_t0 = 0;
double g_lastFlush = 0;
FILE* g_out = nullptr;
SwapFunction g_realSwap = nullptr;
LookupFunction g_realLookupArb = nullptr, g_realLookup = nullptr;

double Now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The real dlsym, found by its version (the one the C library exports for programs).
DlsymFunction RealDlsym() {
  static DlsymFunction real = reinterpret_cast<DlsymFunction>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34"));
  if (!real) real = reinterpret_cast<DlsymFunction>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.2.5"));
  return real;
}

void Count() {
  if (!g_out) return;
  const double now = Now();
  std::fprintf(g_out, "%.6f\n", now - g_t0);
  if (now - g_lastFlush > 0.1) {
    std::fflush(g_out);
    g_lastFlush = now;
  }
}

void CountingSwap(void* display, unsigned long drawable) {
  Count();
  if (g_realSwap) g_realSwap(display, drawable);
}

__attribute__((constructor)) void Start() {
  const char* t0 = std::getenv("SWAP_COUNTER_T0");
  g_t0 = t0 && *t0 ? std::strtod(t0, nullptr) : Now();
  if (const char* file = std::getenv("SWAP_COUNTER_FILE"); file && *file) g_out = std::fopen(file, "w");
}

__attribute__((destructor)) void Stop() {
  if (g_out) std::fclose(g_out);
  g_out = nullptr;
}

// Keeps the real swap the first time it is looked up; returns the counting one.
void* Swap(void* real) {
  if (!real) return nullptr;
  if (real != reinterpret_cast<void*>(&CountingSwap)) g_realSwap = reinterpret_cast<SwapFunction>(real);
  return reinterpret_cast<void*>(&CountingSwap);
}

void* LookUp(const char* name, void* real);

}  // namespace

extern "C" {

void glXSwapBuffers(void* display, unsigned long drawable) {
  if (!g_realSwap) g_realSwap = reinterpret_cast<SwapFunction>(RealDlsym()(RTLD_NEXT, "glXSwapBuffers"));
  CountingSwap(display, drawable);
}

void* glXGetProcAddressARB(const unsigned char* name) {
  if (!g_realLookupArb) g_realLookupArb = reinterpret_cast<LookupFunction>(RealDlsym()(RTLD_NEXT, "glXGetProcAddressARB"));
  return LookUp(reinterpret_cast<const char*>(name), g_realLookupArb ? g_realLookupArb(name) : nullptr);
}

void* glXGetProcAddress(const unsigned char* name) {
  if (!g_realLookup) g_realLookup = reinterpret_cast<LookupFunction>(RealDlsym()(RTLD_NEXT, "glXGetProcAddress"));
  return LookUp(reinterpret_cast<const char*>(name), g_realLookup ? g_realLookup(name) : nullptr);
}

void* dlsym(void* handle, const char* name) {
  return LookUp(name, RealDlsym()(handle, name));
}

}  // extern "C"

namespace {

// What a look-up by name hands out: the counting swap, and the wrapped look-ups (which keep the
// real ones found in the library the program opened itself).
void* LookUp(const char* name, void* real) {
  if (!real || !name) return real;
  if (std::strcmp(name, "glXSwapBuffers") == 0) return Swap(real);
  if (std::strcmp(name, "glXGetProcAddressARB") == 0 && real != reinterpret_cast<void*>(&glXGetProcAddressARB)) {
    g_realLookupArb = reinterpret_cast<LookupFunction>(real);
    return reinterpret_cast<void*>(&glXGetProcAddressARB);
  }
  if (std::strcmp(name, "glXGetProcAddress") == 0 && real != reinterpret_cast<void*>(&glXGetProcAddress)) {
    g_realLookup = reinterpret_cast<LookupFunction>(real);
    return reinterpret_cast<void*>(&glXGetProcAddress);
  }
  return real;
}

}  // namespace
