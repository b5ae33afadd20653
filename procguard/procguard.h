#pragma once

// The two operations of the process-check library, loaded by installation and
// update scripts by name. Both take a NUL-terminated 8-bit string (a null
// pointer counts as the empty string) and answer a 32-bit signed integer.

#include <stdint.h>

#if defined(_WIN32)
#define PROCGUARD_CALL __stdcall
#else
#define PROCGUARD_CALL
#endif

#if defined(PROCGUARD_BUILD)
#if defined(_WIN32)
#define PROCGUARD_API __declspec(dllexport)
#else
#define PROCGUARD_API __attribute__((visibility("default")))
#endif
#else
#define PROCGUARD_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// 1 when a running process has the executable name (with or without its
// extension), else 0.
PROCGUARD_API int32_t PROCGUARD_CALL IsRunExe(const char* name);

// Ends every process of the calling user whose executable file name (or whole
// executable path) is the argument; the ".exe" ending of the argument is
// optional. Answers the result of the last termination attempt (non-zero for
// success), 0 when no process matched.
PROCGUARD_API int32_t PROCGUARD_CALL TerminateProcess(const char* name);

typedef int32_t(PROCGUARD_CALL* TProcGuardFunc)(const char*);

#ifdef __cplusplus
}
#endif
