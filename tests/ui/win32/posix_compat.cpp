#include "posix_compat.h"

#include <direct.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

extern "C" char* mkdtemp(char* name_template) {
  const size_t length = strlen(name_template);
  if (length < 6 || strcmp(name_template + length - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  // A few attempts, as another process may take the same name between test and creation.
  for (int attempt = 0; attempt < 100; ++attempt) {
    memset(name_template + length - 6, 'X', 6);
    if (_mktemp_s(name_template, length + 1) != 0) return nullptr;
    if (_mkdir(name_template) == 0) return name_template;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}
