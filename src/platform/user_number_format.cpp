#include "user_number_format.h"
