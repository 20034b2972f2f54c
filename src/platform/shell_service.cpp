#include "shell_service.h"
