#pragma once

// For the dialog tests built for Windows: the one POSIX call of the shared test support
// that the Windows C library lacks. Included ahead of every file of the tests.

#ifdef __cplusplus
extern "C" {
#endif

// Replaces the trailing XXXXXX of the template with a unique name and makes that folder;
// the template, or a null pointer when no folder could be made.
char* mkdtemp(char* name_template);

#ifdef __cplusplus
}
#endif
