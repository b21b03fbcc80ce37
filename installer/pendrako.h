/* The installer support library, for C callers.
 *
 * Every function is callable from any installer thread, in any order, one call at a time: a
 * call made while another runs waits for it to end.
 * Integers are 32 bits. Texts are NUL-terminated and in Windows-1252. A "buffer" is owned by
 * the caller, read as text on entry where the function says so, and written with at most
 * PENDRAKO_BUFFER_SIZE bytes including the terminating NUL, never more: a longer answer is cut
 * there. A caller must therefore pass buffers of at least PENDRAKO_BUFFER_SIZE bytes.
 *
 * A "window" argument is the caller's native window id (an X11 window id on X11), which the
 * library's windows then stay above; 0 means none.
 *
 * No error leaves a function: the library shows it in its own message window and the function
 * answers the value given below for "on error". Without a display, or with PENDRAKO_HEADLESS=1
 * in the environment, no window is shown: each message is written to standard error and
 * answered with its default button (a Retry/Cancel question with Cancel). A display that cannot
 * be reached counts as none, which standard error says once.
 *
 * Threads and windows. A caller without a Qt application of its own may call from any thread:
 * the library makes the application its windows need on the calling thread and deletes it
 * before the function returns, with everything else of Qt it set up, so nothing of the library
 * stays in the process between calls (a Qt program may create its own application later, and
 * the library may be unloaded at any time). Only the process's main thread shows windows: a
 * call from another thread of such a caller is answered as without a display, saying so on
 * standard error. In a Qt Widgets program the windows come from the
 * thread of the program's application only: a call from another thread has its windows shown
 * on that thread while it waits, and when that thread runs no event loop (it takes no queued
 * call within 3 seconds) the call is answered as without a display, saying so on standard
 * error; a login nobody could see is cancelled, never accepted. A Qt program without widgets
 * is answered as without a display. The library's windows leave the program's application as
 * they found it: its locale, its event filters and whether closing the last window ends it. */
#ifndef PENDRAKO_H
#define PENDRAKO_H

#define PENDRAKO_BUFFER_SIZE 4096

#if defined(__GNUC__)
#define PENDRAKO_API __attribute__((visibility("default")))
#else
#define PENDRAKO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Deletes the product's settings key from the machine and the user settings. 0. */
PENDRAKO_API int EliminarRegistroKorvella(int, int, int, int, int);
/* 1 when another process holds the file open for writing or holds a lock on it, 0 when not or
 * when the file is missing; 1 on error. */
PENDRAKO_API int IsItLocked(const char* path);
/* 0 installed, 1 not installed or on error. */
PENDRAKO_API int CheckInstalledKorvella(int);
/* 0 when no other machine uses the product's databases; while some do, the user is shown
 * which and asked to retry. 1 when they still do (the user cancelled), when the database
 * cannot be reached, or on error. */
PENDRAKO_API int CheckUseKorvella(int window);
/* Shows once which machines use the product's databases, if any. Always 0. */
PENDRAKO_API int CheckUseKorvellaAviso(int window);
/* 0 when the product's program "Orvanta.exe" does not run on this machine; while it runs the
 * user is asked to close it. 1 when it still runs (the user cancelled) or on error. */
PENDRAKO_API int CheckUseOrvanta(int window);
/* 0 when the data access library is not in use; while it is, the user is asked to close the
 * programs using it. 1 when it still is (the user cancelled) or on error. */
PENDRAKO_API int CheckUseBDE(int window);
/* 0; the buffer receives the install folder ending in "/", stored as the default on first use. */
PENDRAKO_API int ReadInstallPath(int, char* buffer);
/* 0; buffer in: a file name of the program folder; out: "EXISTS" or "NOT EXISTS". Unchanged
 * when the product is not installed. */
PENDRAKO_API int ExistsFile(int, char* buffer);
/* 0; the buffer receives "EXISTS", "NOT EXISTS" or, when the product is not installed, the
 * module's file name. */
PENDRAKO_API int ExistsIMS(int, char* buffer);
PENDRAKO_API int ExistsNIELSEN(int, char* buffer);
/* 0; only a 32-bit process on a 64-bit system swaps the runtime package, leaving the install
 * folder in the buffer. */
PENDRAKO_API int RenameFilesVista(int, char* buffer);
/* 0; with flag "TRUE" exactly, and the .NET Framework 2.0 recorded, runs the program folder's
 * "RegistraNET.BAT" and waits 3 seconds. */
PENDRAKO_API int RegistraNET(int window, const char* flag);
/* 1; the same swap in the given install folder. */
PENDRAKO_API int RenameFilesVistaDac(int, int, int, const char* installFolder, int);
/* 0; deletes the uninstall entries whose names hold the given part and end in "_is1". */
PENDRAKO_API int DeleteHklmUninstall(int, const char* name);
/* 1 when this machine is the main database alias's server, else 0 (also on error). */
PENDRAKO_API int EsServidor(void);
/* 1 when a process of that executable name runs (letter case ignored), else 0 (also on error). */
PENDRAKO_API int IsProcessRunning(const char* name);

#ifdef __cplusplus
}
#endif

#endif
