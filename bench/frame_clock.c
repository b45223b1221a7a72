// A preloaded library that clocks the frames a program presents, so that two games are measured at the
// same point: the moment each frame has been handed to the display. Build and use:
//   cc -shared -fPIC -O2 -o frame_clock.so frame_clock.c -ldl
//   FRAME_CLOCK_OUT=frames.txt LD_PRELOAD=./frame_clock.so some-game ...
// It writes one line per presented frame: seconds of CLOCK_MONOTONIC (the clock of Python's
// time.monotonic(), so that a launcher can measure from before exec). With FRAME_CLOCK_NO_SLEEP=1 the
// program's sleeps return at once (a build that paces itself with a hard-wired sleep runs uncapped).
// It hooks SDL 2's SDL_RenderPresent and SDL_GL_SwapWindow and SDL 1.2's SDL_GL_SwapBuffers.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define MAX_FRAMES 2000000

static double* stamps;
static long count;
static long stamps_written;
static FILE* out;
static int noSleep;
static int opened;

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static void Flush(void) {
    if (!out) return;
    for (long i = 0; i < count; ++i) fprintf(out, "%.6f\n", stamps[i]);
    stamps_written += count;
    count = 0;
    fflush(out);
}

__attribute__((constructor)) static void Start(void) {
    const char* sleeps = getenv("FRAME_CLOCK_NO_SLEEP");
    noSleep = sleeps && strcmp(sleeps, "1") == 0;
}

// Opened at the first frame, so that a launcher around the game (timeout, a shell) writes nothing.
static void Open(void) {
    opened = 1;
    const char* path = getenv("FRAME_CLOCK_OUT");
    if (!path || !*path) return;
    stamps = malloc(sizeof(double) * MAX_FRAMES);
    if (stamps) out = fopen(path, "w");
}

__attribute__((destructor)) static void Stop(void) {
    Flush();
    if (out) fclose(out);
    out = NULL;
}

static void Stamp(void) {
    if (!opened) Open();
    if (!out) return;
    if (count == MAX_FRAMES) Flush();
    stamps[count++] = Now();
    // A game killed by a signal runs no destructor: keep the file nearly current, and the first frame at
    // once (a start-up measurement stops the game there).
    if (count % 256 == 0 || stamps_written == 0) Flush();
}

#define FORWARD_VOID(name, params, args)                           \
    void name params {                                             \
        static void(*real) params;                                 \
        if (!real) real = (void(*) params)dlsym(RTLD_NEXT, #name); \
        real args;                                                 \
        Stamp();                                                   \
    }

FORWARD_VOID(SDL_RenderPresent, (void* renderer), (renderer))
FORWARD_VOID(SDL_GL_SwapWindow, (void* window), (window))
FORWARD_VOID(SDL_GL_SwapBuffers, (void), ())

int nanosleep(const struct timespec* req, struct timespec* rem) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (noSleep) return 0;
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    return real(req, rem);
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (noSleep) return 0;
    if (!real)
        real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
    return real(clock, flags, req, rem);
}
