#include "rates_file.h"
