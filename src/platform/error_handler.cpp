#include "error_handler.h"
