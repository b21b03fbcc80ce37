/* An installer written in C, as the caller matrix runs it: linked with the library, or loading
 * it with dlopen (PENDRAKO_BY_DLOPEN, the library named by PENDRAKO_LIBRARY).
 *
 *   c_caller [--thread main|worker|split|eight] [--window none|own] [--dlclose]
 *            [--leak ROUNDS]
 *
 * It prints each answer on its own line and returns from main; "split" makes the first calls
 * from the main thread and the one that asks the user from a worker; "eight" makes the first
 * calls from eight threads at once and prints how many of them were answered right. --leak makes
 * the calls without windows ROUNDS times in three rounds and prints the heap in use after each. */
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "installer/pendrako.h"

typedef int (*IntFunction)(int);
typedef int (*VoidFunction)(void);
typedef int (*BufferFunction)(int, char*);

static struct {
    IntFunction checkInstalled;
    VoidFunction esServidor;
    BufferFunction readInstallPath;
    IntFunction checkUseBde;
} library;

static void* handle;
static int window;

static int bindLibrary(void) {
#ifdef PENDRAKO_BY_DLOPEN
    const char* path = getenv("PENDRAKO_LIBRARY");
    handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 0;
    }
    library.checkInstalled = (IntFunction)dlsym(handle, "CheckInstalledKorvella");
    library.esServidor = (VoidFunction)dlsym(handle, "EsServidor");
    library.readInstallPath = (BufferFunction)dlsym(handle, "ReadInstallPath");
    library.checkUseBde = (IntFunction)dlsym(handle, "CheckUseBDE");
#else
    library.checkInstalled = CheckInstalledKorvella;
    library.esServidor = EsServidor;
    library.readInstallPath = ReadInstallPath;
    library.checkUseBde = CheckUseBDE;
#endif
    return 1;
}

static void answersWithoutWindows(void) {
    char buffer[PENDRAKO_BUFFER_SIZE] = "";
    printf("CheckInstalledKorvella %d\n", library.checkInstalled(0));
    printf("EsServidor %d\n", library.esServidor());
    int answer = library.readInstallPath(0, buffer);
    printf("ReadInstallPath %d %s\n", answer, buffer);
    fflush(stdout);
}

static void* question(void* unused) {
    (void)unused;
    printf("CheckUseBDE %d\n", library.checkUseBde(window));
    fflush(stdout);
    return NULL;
}

static void* everything(void* unused) {
    answersWithoutWindows();
    return question(unused);
}

static void* firstCalls(void* unused) {
    char buffer[PENDRAKO_BUFFER_SIZE] = "";
    int right = library.checkInstalled(0) == 1 && library.esServidor() == 1 &&
                library.readInstallPath(0, buffer) == 0 && strcmp(buffer, "/opt/Korvella/") == 0;
    (void)unused;
    return right ? (void*)1 : NULL;
}

static void eightAtOnce(void) {
    pthread_t threads[8];
    int right = 0;
    for (int i = 0; i < 8; ++i)
        pthread_create(&threads[i], NULL, firstCalls, NULL);
    for (int i = 0; i < 8; ++i) {
        void* answer = NULL;
        pthread_join(threads[i], &answer);
        right += answer != NULL;
    }
    printf("correctas %d\n", right);
}

static void onWorker(void* (*work)(void*)) {
    pthread_t worker;
    pthread_create(&worker, NULL, work, NULL);
    pthread_join(worker, NULL);
}

static void leakRounds(long rounds) {
    char buffer[PENDRAKO_BUFFER_SIZE];
    for (int phase = 0; phase < 3; ++phase) {
        for (long i = 0; i < rounds; ++i) {
            library.checkInstalled(0);
            library.esServidor();
            library.readInstallPath(0, buffer);
            library.checkUseBde(0);
        }
        printf("memoria %zu\n", mallinfo2().uordblks);
        fflush(stdout);
    }
}

int main(int argc, char** argv) {
    const char* thread = "main";
    int ownWindow = 0;
    int closeLibrary = 0;
    long leak = 0;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--thread") == 0 && i + 1 < argc)
            thread = argv[++i];
        else if (strcmp(argv[i], "--window") == 0 && i + 1 < argc)
            ownWindow = strcmp(argv[++i], "own") == 0;
        else if (strcmp(argv[i], "--dlclose") == 0)
            closeLibrary = 1;
        else if (strcmp(argv[i], "--leak") == 0 && i + 1 < argc)
            leak = atol(argv[++i]);
    }
    if (!bindLibrary())
        return 5;

    Display* display = NULL;
    if (ownWindow) {
        display = XOpenDisplay(NULL);
        if (display == NULL) {
            fprintf(stderr, "sin pantalla\n");
            return 4;
        }
        Window own = XCreateSimpleWindow(display, DefaultRootWindow(display), 40, 40, 500, 400, 0,
                                         0, WhitePixel(display, DefaultScreen(display)));
        XStoreName(display, own, "Instalador");
        XMapWindow(display, own);
        XSync(display, False);
        window = (int)own;
        printf("ventana %d\n", window);
    }

    if (leak > 0)
        leakRounds(leak);
    else if (strcmp(thread, "eight") == 0)
        eightAtOnce();
    else if (strcmp(thread, "worker") == 0)
        onWorker(everything);
    else if (strcmp(thread, "split") == 0) {
        answersWithoutWindows();
        onWorker(question);
    } else
        everything(NULL);

    if (display != NULL)
        XCloseDisplay(display);
    if (closeLibrary && handle != NULL)
        dlclose(handle);
    printf("fin\n");
    return 0;
}
