/* swaptimer: an LD_PRELOAD library that logs the time of every SDL_GL_SwapBuffers of nimbrel.
 *
 * NIMBREL_SWAP_LOG=<file>   one line per swap: "<CLOCK_MONOTONIC seconds> <tag> <CPU seconds>",
 *                           the last being the CPU time of all the program's threads
 *                           (CLOCK_PROCESS_CPUTIME_ID: the renderer's threads included, the X
 *                           server not)
 * NIMBREL_EMPTY_FRAMES=<n>  at the first swap 4 s after the first one (the loader thread has
 *                           finished by then and no longer competes for the CPU), first draws
 *                           n empty frames (clear of colour, depth and stencil, swap, 1 ms sleep,
 *                           as the main loop does) in the same window, tagged "empty", so every
 *                           run carries its own baseline. The demo's frames are "demo".
 */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static FILE *logFile;
static long swaps;

static double clockSeconds(clockid_t id) {
    struct timespec ts;
    clock_gettime(id, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

static double now(void) { return clockSeconds(CLOCK_MONOTONIC); }

static void record(const char *tag) {
    if (!logFile) {
        const char *path = getenv("NIMBREL_SWAP_LOG");
        if (!path) return;
        logFile = fopen(path, "w");
        if (!logFile) return;
    }
    const double t = now();
    fprintf(logFile, "%.6f %s %.6f\n", t, tag, clockSeconds(CLOCK_PROCESS_CPUTIME_ID));
    fflush(logFile);
}

void SDL_GL_SwapBuffers(void) {
    static void (*real)(void);
    if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    real();
    record("demo");
    static double first;
    static int baselineDone;
    const double t = now();
    if (++swaps == 1) first = t;
    if (!baselineDone && t - first >= 4.0) {
        baselineDone = 1;
        const char *n = getenv("NIMBREL_EMPTY_FRAMES");
        int count = n ? atoi(n) : 0;
        for (int i = 0; i < count; ++i) {
            glClearColor(0.f, 0.f, 0.f, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            real();
            record("empty");
            usleep(1000);
        }
    }
}
